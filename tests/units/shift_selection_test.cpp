// Which units a selection made with Shift leaves out: the units at work, and the aircraft back idle
// at their bases unless a mission, flag 0x100 or the circling group keeps them in.
#include <gtest/gtest.h>

#include <functional>

#include "support/movement_world.h"
#include "units/unit_numbers.h"
#include "units/unit_selection_rules.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace shift_selection_test {

using namespace movement_world;

// The test checks which units a Shift selection skips by building one unit per case and asking
// LeftOutOfShiftSelection about it. Each table row carries a function that makes its unit, so the
// flags, orders and type group that matter stand beside the expected answer. All rows share one
// world, and units of earlier rows stay in it, so the loop gives each a new id and restores the
// aircraft type's group before the next unit is made.
constexpr uint32_t kAtBase = 0x1000000;
constexpr uint32_t kOnMission = 0x8000;  // confirmed order word 11

class ShiftSelection : public ::testing::Test {
 public:
  void SetUp() override {
    Build(world);
    AddAirTypes(world);
  }
  // An aircraft idle at its base: order type 0, flag 0x1000000.
  CUnitList& IdleAircraft(uint32_t id) {
    // The aircraft's position and its base are the same hex; cases that need another state start
    // from this unit and change one thing.
    CUnitList& unit = AddAircraft(world, id, 1, Hex(3, 3), 10.0f, Hex(3, 3));
    unit.rec.flags |= kAtBase;
    return unit;
  }

  // Public because the table's lambdas reach it through a ShiftSelection reference from inside a
  // derived test class, where C++ would refuse access to a protected member.
  CWorld world;
};

TEST_F(ShiftSelection, LeavesOutUnitsAtWorkAndAircraftIdleAtTheirBases) {
  struct Case {
    const char* what;
    std::function<CUnitList&(ShiftSelection&, uint32_t)> make;
    bool leftOut;
  };
  const Case cases[] = {
      {"an idle land unit",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& { return AddInfantry(t.world, id, 1, Hex(2, 2)); }, false},
      {"a land unit with order type 1",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         CUnitList& unit = AddInfantry(t.world, id, 1, Hex(2, 2));
         unit.rec.workingOrders.word[order_word::kOrderType] = 1;
         return unit;
       },
       false},
      {"a land unit at work (order type 2)",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         CUnitList& unit = AddInfantry(t.world, id, 1, Hex(2, 2));
         // Order type 2 counts as work while type 1 above does not, so a check for any nonzero
         // order type would be wrong.
         unit.rec.workingOrders.word[order_word::kOrderType] = 2;
         return unit;
       },
       true},
      {"a land unit with the base flag",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         CUnitList& unit = AddInfantry(t.world, id, 1, Hex(2, 2));
         // The base flag alone must not leave a unit out; it counts only for aircraft.
         unit.rec.flags |= kAtBase;
         return unit;
       },
       false},
      {"an aircraft idle at its base", [](ShiftSelection& t, uint32_t id) -> CUnitList& { return t.IdleAircraft(id); },
       true},
      {"an aircraft away from its base",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         CUnitList& unit = t.IdleAircraft(id);
         // The aircraft still stands on its base hex; clearing the flag alone makes it count as
         // away.
         unit.rec.flags &= ~kAtBase;
         return unit;
       },
       false},
      {"an aircraft on a mission",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         CUnitList& unit = t.IdleAircraft(id);
         // The mission is set in the confirmed orders, whereas the order type cases above set the
         // working orders.
         unit.rec.confirmedOrders.word[order_word::kKinds] = kOnMission;
         return unit;
       },
       false},
      {"an aircraft with flag 0x100",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         CUnitList& unit = t.IdleAircraft(id);
         unit.rec.flags |= 0x100;
         return unit;
       },
       false},
      {"a circling aircraft",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         // The group belongs to the type, not the unit, so this changes every aircraft of that
         // type until the loop sets it back.
         t.world.unitTypes[kAircraft].group = kCirclingGroup;
         return t.IdleAircraft(id);
       },
       false},
      {"a circling aircraft on a carrier",
       [](ShiftSelection& t, uint32_t id) -> CUnitList& {
         t.world.unitTypes[kAircraft].group = kCirclingGroup;
         CUnitList& unit = t.IdleAircraft(id);
         // Being on a carrier cancels the exemption for the circling group, so the aircraft is
         // left out like any other idle one.
         unit.rec.flags |= unit_flags::kOnCarrier;
         return unit;
       },
       true},
  };
  uint32_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This must come before the unit is made, because the circling cases set the group inside
    // their own function and a later reset would undo it.
    world.unitTypes[kAircraft].group = kAircraftGroup;
    EXPECT_EQ(LeftOutOfShiftSelection(c.make(*this, ++id)), c.leftOut);
  }
}

}  // namespace shift_selection_test
