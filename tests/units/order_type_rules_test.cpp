// Which order types a unit may take and which may be given on a hex: the category's permission,
// each requirement flag against the unit and its type, the hex-only orders and the base they need.
#include "units/order_type_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/movement_world.h"
#include "world/order_definition.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace order_type_rules_test {

using namespace movement_world;

// The members are public because the grant functions in the case table reach them through a plain
// OrderTypeRules reference, which protected access would not allow.
class OrderTypeRules : public ::testing::Test {
 public:
  // Run again for each case of the requirement test, so that a flag granted in one case cannot
  // satisfy the next. The unit pointer is renewed with the world; order.flagsB is not reset here,
  // so such a loop must set it itself.
  void SetUp() override {
    Build(world);
    AddAirTypes(world);
    unit = &AddInfantry(world, 10, 1, Hex(3, 3));
    order.name = "Hold";
    order.bytes35[0] = 1;  // land units (category 0) may take it
  }
  // Refers to the entry in the world's type table, so a change counts for every infantry unit,
  // passengers included.
  UnitType& Type() { return world.unitTypes[kInfantry]; }

  CWorld world;
  CUnitList* unit = nullptr;
  OrderDefinition order;
};

// The same unit and order are checked before and after the grant, so the one granted property
// alone must turn the refusal into a permission.
TEST_F(OrderTypeRules, EachRequirementHoldsOnlyWithWhatItAsksFor) {
  struct Case {
    const char* what;
    uint32_t requirement;
    std::function<void(OrderTypeRules&)> grant;
  };
  const Case cases[] = {
      {"type flag 0x20000", 0x8, [](OrderTypeRules& t) { t.Type().typeFlags |= 0x20000; }},
      {"type flag 0x100", 0x10, [](OrderTypeRules& t) { t.Type().typeFlags |= 0x100; }},
      {"type flag 0x200", 0x20, [](OrderTypeRules& t) { t.Type().typeFlags |= 0x200; }},
      {"flag byte bit 0", 0x400, [](OrderTypeRules& t) { t.Type().flagByte253 |= 0x1; }},
      {"type flag bit 25", 0x800, [](OrderTypeRules& t) { t.Type().typeFlags |= 1u << 25; }},
      {"type flag bit 26", 0x1000, [](OrderTypeRules& t) { t.Type().typeFlags |= 1u << 26; }},
      {"type flag bit 27", 0x4000, [](OrderTypeRules& t) { t.Type().typeFlags |= 1u << 27; }},
      {"group 13 only", 0x2000, [](OrderTypeRules& t) { t.Type().group = 13; }},
      {"armed", 1u << 20, [](OrderTypeRules& t) { t.Type().agedValues[3] = 5.0f; }},
      {"type flag bit 2", 1u << 21, [](OrderTypeRules& t) { t.Type().typeFlags |= 0x4; }},
      {"carries an element", 1u << 26,
       [](OrderTypeRules& t) {
         // Two passengers of strength 0.5 make one whole element together, which neither does
         // alone, so the strengths aboard have to be summed.
         for (uint32_t id : {20u, 21u}) {
           CUnitList& passenger = AddInfantry(t.world, id, 1, Hex(3, 3));
           passenger.rec.strength = 0.5f;
           AddToStack(t.world, *t.unit, passenger, true);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    order.flagsB = c.requirement;
    EXPECT_FALSE(UnitMeetsOrderRequirements(world, order, *unit));
    c.grant(*this);
    EXPECT_TRUE(UnitMeetsOrderRequirements(world, order, *unit));
  }
}

TEST_F(OrderTypeRules, ExclusionsPermissionAndHexUnitsRefuse) {
  // The plain order is allowed at the start, so each refusal below comes from the single change
  // before it. Every block undoes its change, or the next refusal would prove nothing.
  EXPECT_TRUE(UnitMeetsOrderRequirements(world, order, *unit));

  order.flagsB = 0x8000;  // types without flag 0x400
  Type().typeFlags |= 0x400;
  EXPECT_FALSE(UnitMeetsOrderRequirements(world, order, *unit));
  Type().typeFlags = 0;

  order.flagsB = 0x10000;  // types other than group 13
  Type().group = 13;
  EXPECT_FALSE(UnitMeetsOrderRequirements(world, order, *unit));
  Type().group = 0;

  // The exclusion flags are cleared first, leaving the category's permission as the only possible
  // ground for refusal.
  order.flagsB = 0;
  order.bytes35[0] = 0;
  EXPECT_FALSE(UnitMeetsOrderRequirements(world, order, *unit)) << "no permission for the unit's category";
  order.bytes35[0] = 1;

  // Unit flag 0x20 and the order's kOnHex must agree: both set or both clear is allowed, one
  // without the other is refused.
  unit->rec.flags |= 0x20;
  EXPECT_FALSE(UnitMeetsOrderRequirements(world, order, *unit)) << "a hex unit takes only orders given on a hex";
  order.flagsB = order_requirement::kOnHex;
  EXPECT_TRUE(UnitMeetsOrderRequirements(world, order, *unit));
  unit->rec.flags &= ~0x20u;
  EXPECT_FALSE(UnitMeetsOrderRequirements(world, order, *unit)) << "an order given on a hex needs a hex unit";
}

TEST_F(OrderTypeRules, HexOrdersNeedTheirHexAndTheirBase) {
  const uint32_t cell = *world.map.CellIndexOf(Hex(5, 5));
  struct Case {
    const char* what;
    uint32_t requirement;
    bool withoutHex, onBareHex;
  };
  // Without kOnHex the answer is no even when a hex is given. The base requirement refuses both a
  // missing hex and a bare one.
  const Case cases[] = {
      {"not an order on a hex", 0, false, false},
      {"an order on a hex", order_requirement::kOnHex, true, true},
      {"one that needs a hex", order_requirement::kOnHex | 0x800000, false, true},
      {"one that needs a base there", order_requirement::kOnHex | order_requirement::kBaseOnHex, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    order.flagsB = c.requirement;
    EXPECT_EQ(HexOrderAllowed(world, order, std::nullopt), c.withoutHex);
    EXPECT_EQ(HexOrderAllowed(world, order, cell), c.onBareHex);
  }
  // The base is added only after the loop, since the cases share one world and need this hex bare.
  // The order refused in the last case is now allowed on the same cell.
  AddAirBase(world, 30, 1, Hex(5, 5));
  order.flagsB = order_requirement::kOnHex | order_requirement::kBaseOnHex;
  EXPECT_TRUE(HexOrderAllowed(world, order, cell));
}

}  // namespace order_type_rules_test
