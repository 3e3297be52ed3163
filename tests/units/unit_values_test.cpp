// The value functions of units and their types: the loads and weights of a stack (and a stack whose
// chain runs in a circle), the loss a unit's orders tolerate, the scaled base value, the ranges on
// the range curve, the numbered type attributes, their sum for a region and the type selectors.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/movement_world.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_attributes.h"
#include "units/unit_type_value.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/simulation_tables.h"
#include "world/unit_type.h"

namespace unit_values_test {

using namespace movement_world;

class UnitValues : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.unitTypes[kInfantry].weight = 2.0f;
  }
  // A unit of weight 2 per element at strength `strength`, with supply and cargo stocks.
  CUnitList& Unit(uint32_t id, float strength, float supply, float cargo) {
    CUnitList& unit = AddInfantry(world, id, 1, Hex(2, 2));
    unit.rec.strength = strength;
    unit.rec.stocks[1] = supply;
    unit.rec.stocks[2] = cargo;
    return unit;
  }
  static void Carry(CUnitList& carrier, CUnitList& member, CUnitList* previous) {
    (previous != nullptr ? previous : &carrier)->rec.stackNext = member.rec.storedIdentity;
    member.rec.carrier = carrier.rec.storedIdentity;
  }
  CWorld world;
};

// A carrier (strength 10, cargo 5) with a free member (strength 3: weight 6, supply 1, cargo 2) and
// an attached one (strength 4: weight 8, cargo 9 that never counts).
TEST_F(UnitValues, StackLoadAndTotalWeightCountTheMembersTheFlagsSelect) {
  CUnitList& carrier = Unit(0x01800001, 10.0f, 0.5f, 5.0f);
  CUnitList& free = Unit(0x01800002, 3.0f, 1.0f, 2.0f);
  CUnitList& attached = Unit(0x01800003, 4.0f, 7.0f, 9.0f);
  attached.rec.flags |= unit_flags::kCarried;
  Carry(carrier, free, nullptr);
  Carry(carrier, attached, &free);
  struct Case {
    bool cargo, includeFree, includeAttached;
    float load, weight;
  };
  // Free member in the load: 6 + its cargo 2 + its supply 1 = 9; in the weight 6 + 1 + 2 = 9.
  for (const Case& c : {Case{true, true, true, 5 + 9 + 8, 20 + 0.5f + 5 + 9 + 8}, Case{true, false, false, 5, 25.5f},
                        Case{false, false, false, 0, 20.5f}, Case{false, true, false, 9, 20.5f + 9},
                        Case{false, false, true, 8, 20.5f + 8}}) {
    SCOPED_TRACE(testing::Message() << c.cargo << c.includeFree << c.includeAttached);
    EXPECT_FLOAT_EQ(StackLoad(world, carrier, c.cargo, c.includeFree, c.includeAttached), c.load);
    EXPECT_FLOAT_EQ(TotalWeight(world, carrier, c.cargo, c.includeFree, c.includeAttached), c.weight);
  }
  EXPECT_FLOAT_EQ(StackLoad(world, free, true, true, true), 2.0f) << "a carried unit: its own cargo only";
  EXPECT_FLOAT_EQ(TotalWeight(world, attached, true, true, true), 8.0f) << "an attached unit: its weight only";
  free.rec.strength = 0.0f;
  EXPECT_FLOAT_EQ(StackLoad(world, carrier, false, true, true), 8.0f) << "a member without strength adds nothing";
}

// Bad data: a stack whose members carry nothing (no carrier word) and chain back to the head. The
// sums end and count each member once per walk.
TEST_F(UnitValues, AStackChainedInACircleEnds) {
  CUnitList& head = Unit(0x01800001, 1.0f, 0.0f, 0.0f);
  CUnitList& member = Unit(0x01800002, 1.0f, 0.0f, 0.0f);
  head.rec.stackNext = member.rec.storedIdentity;
  member.rec.stackNext = head.rec.storedIdentity;
  EXPECT_GT(TotalWeight(world, head, true, true, true), 0.0f);
  EXPECT_GE(StackLoad(world, head, true, true, true), 2.0f);
  head.rec.stackNext = head.rec.storedIdentity;
  EXPECT_FLOAT_EQ(TotalWeight(world, head, true, true, true), 2.0f) << "a unit that carries itself";
}

TEST_F(UnitValues, SettingEightSetsTheStrengthAUnitMayFallTo) {
  CUnitList& unit = Unit(0x01800001, 10.0f, 0.0f, 0.0f);
  const float expected[] = {8.0f, 6.0f, 4.0f, 2.0f};
  for (uint32_t setting = 0; setting < 4; ++setting) {
    SetOrderSettingValue(unit.rec.confirmedOrders, 8, setting);
    SetOrderSettingValue(unit.rec.workingOrders, 8, 3 - setting);
    EXPECT_FLOAT_EQ(SettingFactor(unit, true), expected[setting]);
    EXPECT_FLOAT_EQ(SettingFactor(unit, false), expected[3 - setting]);
  }
}

// The class scale of class 2 is 16: a scale of 4 below it is raised by sqrt(16 / 4) = 2; a larger
// scale is taken as it is; the value never falls below 2.
TEST_F(UnitValues, ScaledBaseValueRaisesSmallScalesAndNeverFallsBelowTwo) {
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->battStrDefault[2] = 16.0f;
  UnitType& type = world.unitTypes[kInfantry];
  type.classIndex = 2;
  type.baseValue = 1.5f;
  struct Case {
    float scale, value;
  };
  for (const Case& c : {Case{0, 24.0f}, Case{4, 12.0f}, Case{32, 48.0f}, Case{0.01f, 2.0f}})
    EXPECT_FLOAT_EQ(ScaledBaseValue(world, type, c.scale), c.value) << c.scale;
  type.typeFlags = unit_type_flags::kFixedScale;
  EXPECT_FLOAT_EQ(ScaledBaseValue(world, type, 0), 2.0f) << "a one-element type: scale 1, at least 2";
}

// Ranges by target kind: kind 0 of a plain ground type as it is; other kinds, aircraft, and types
// whose ranges the owner scales on the curve (G 2, H 50: 100 becomes (2 - 0.25) x 100 + 50 = 225;
// from 400 on unchanged); the owner's range factor (code 126, or 122 with type flag 3) on kinds 0
// and 2 of an owner-scaled type.
TEST_F(UnitValues, AgedValueTakesTheRangeCurveAndTheOwnersFactor) {
  world.gameState.mapScaleFactors[1] = 2.0f;
  world.gameState.mapScaleFactors[2] = 50.0f;
  world.regionFactors.Row(1)[126] = 2.0f;
  world.regionFactors.Row(1)[122] = 3.0f;
  struct Case {
    const char* name;
    uint32_t flags;
    uint8_t category;
    int index;
    float range;
    int region;
    float value;
  };
  const Case cases[] = {
      {"ground, kind 0: as it is", 0, 0, 0, 100, 1, 100},
      {"ground, kind 1: on the curve", 0, 0, 1, 100, 1, 225},
      {"aircraft, kind 0: on the curve", 0, 1, 0, 100, 1, 225},
      {"from 400 on: off the curve", 0, 0, 1, 400, 1, 400},
      {"owner-scaled, kind 0: curve x 2", 0x4, 0, 0, 100, 1, 450},
      {"owner-scaled with flag 3, kind 2: curve x 3", 0xC, 0, 2, 100, 1, 675},
      {"owner-scaled, kind 1: no owner factor", 0x4, 0, 1, 100, 1, 225},
      {"owner-scaled, no region: no owner factor", 0x4, 0, 0, 100, 0, 225},
      {"no range: 0", 0x4, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitType type;
    type.typeFlags = c.flags;
    type.category = c.category;
    type.agedValues[c.index] = c.range;
    EXPECT_FLOAT_EQ(AgedValue(world, type, c.index, c.region), c.value);
  }
  world.sessionSettings.optionFlags = session_options::kNoRangeMult;
  UnitType type;
  type.agedValues[1] = 100;
  EXPECT_FLOAT_EQ(AgedValue(world, type, 1, 1), 100) << "the curve turned off";
}

// The type's attributes, each read from its place in the stored record.
TEST_F(UnitValues, TypeAttributesReadTheirFieldsAndFormulas) {
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->battStrDefault[3] = 10.0f;
  UnitType type;
  type.classIndex = 3;
  type.group = 7;
  type.speed = 30;
  type.speedFigure = 25;                                                            // u16 17
  type.costWord = 4;                                                                // u16 11
  type.serviceLife = 16.0f;                                                         // f32 18
  type.capacity = 0.75f;                                                            // f32 17
  type.baseValue = 0.25f;                                                           // f32 11
  type.value48 = 2e6f;                                                              // f32 12
  type.levelByte = 42;                                                              // byte 6
  for (int i = 0; i < 9; ++i) type.statWords[i] = static_cast<uint16_t>(10 + i);    // u16 50..58
  for (int i = 0; i < 4; ++i) type.levelWords[i] = static_cast<uint16_t>(20 + i);   // u16 59..62
  type.word126 = 24;                                                                // u16 63
  for (int i = 0; i < 4; ++i) type.agedValues[i] = 100.0f + static_cast<float>(i);  // f32 32..35
  type.typeFlags = (1u << 22) | (1u << 25) | (1u << 23);
  struct Case {
    int n;
    float value;
  };
  const Case cases[] = {
      {1, 0},    {2, 70},  {3, 8},   {4, 15},  {5, 30 + 15 + 5}, {6, 25},      {7, 15},     {14, 25.5f},  {15, 0},
      {16, 0},   {17, 21}, {19, 23}, {20, 24}, {21, 18},         {22, 0.75f},  {66, 0.75f}, {23, 50},     {24, 100},
      {27, 103}, {28, 80}, {29, 75}, {90, 42}, {30, 997.5f},     {89, 997.5f}, {0, 997.5f}, {91, 997.5f}, {-1, 997.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, c.n), c.value) << "attribute " << c.n;

  // A carrier: sight x 1.5 with flag 20 of the second word, and the carrier weights of 28 and 29.
  type.typeFlags = 1u << 1 | 1u << 30;
  type.typeFlags2 = 1u << 20;
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 3), 12);
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 7), 10) << "ratings not scaled with flag 30";
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 28), 60);
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 29), 90);
  // A ship of class 3 (not elite): the small weights.
  type.typeFlags = 0;
  type.category = 2;
  type.capacity = 0.0f;
  type.typeFlags = 1u << 8;
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 5), 25);
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 28), 98);
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 29), 99.75f);
  // The fixed-scale type rates by its base value alone.
  type.typeFlags = unit_type_flags::kFixedScale;
  EXPECT_FLOAT_EQ(UnitTypeAttribute(world, type, 40), 999.75f);
}

// The screens' selectors of a type: the icon kind by its strongest target kind (6 for a strike
// weapon), the age band by that flag and the age value against 200, the domain by the first of four
// flag bits.
TEST(UnitTypeSelectors, IconAgeAndDomainFollowTheFlagsRatingsAndAge) {
  struct Case {
    uint32_t flags;
    uint16_t ratingOfKind1;
    uint16_t ratingOfKind3;
    float age;
    int icon;
    int band;
    int domain;
  };
  const Case cases[] = {
      {0, 0, 0, 199.0f, 0, 0, 0},       {0, 5, 5, 200.0f, 1, 1, 0},         {0, 2, 5, 0.0f, 3, 0, 0},
      {0x4, 5, 0, 10.0f, 6, 2, 2},      {0x4 | 0x8, 0, 0, 500.0f, 6, 3, 2}, {0x10 | 0x2, 0, 0, 0.0f, 0, 0, 4},
      {0x2 | 0x8, 0, 0, 0.0f, 0, 0, 1}, {0x8, 0, 0, 0.0f, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.ratingOfKind1 << "/" << c.ratingOfKind3 << " " << c.age);
    UnitType type;
    type.typeFlags = c.flags;
    type.statWords[1] = c.ratingOfKind1;
    type.statWords[3] = c.ratingOfKind3;
    type.serviceLife = c.age;
    EXPECT_EQ(type.IconKind(), c.icon);
    EXPECT_EQ(type.AgeBand(), c.band);
    EXPECT_EQ(type.DomainIndex(), c.domain);
  }
}

// The attribute weight tables of a test, the process's own put back afterwards.
class ScopedWeightTables {
 public:
  ScopedWeightTables() : units_(SimTables().unitWeightings), roles_(SimTables().missileWeightings) {
    SimTables().unitWeightings.assign(44, AiWeightRow{});
    SimTables().missileWeightings.assign(8, AiWeightRow{});
  }
  ~ScopedWeightTables() {
    SimTables().unitWeightings = units_;
    SimTables().missileWeightings = roles_;
  }
  ScopedWeightTables(const ScopedWeightTables&) = delete;
  ScopedWeightTables& operator=(const ScopedWeightTables&) = delete;

 private:
  std::vector<AiWeightRow> units_;
  std::vector<AiWeightRow> roles_;
};

// A type's attribute sum for a region: class 3's table A weighs attributes 2, 28 and 29 (1 each),
// its table B attribute 4 (2); a carrier takes the four roles' rows summed (table A: 1 each on
// attribute 4). The branch's share percent mixes the tables; its second percent lowers the weights of
// 28 and 29 (1.5 times for 29), never below 0; the long-reach state flag adds 2 to 28. The type's
// attributes: 2 = 70, 4 = 15, 28 = 80 (98 under water), 29 = 75.
TEST_F(UnitValues, TheAttributeSumWeighsTheTypeByTheRegionsBranchBytes) {
  const ScopedWeightTables tables;
  AiWeightRow& a = SimTables().unitWeightings[3];
  a.weights[2] = a.weights[28] = a.weights[29] = 1.0f;
  SimTables().unitWeightings[22 + 3].weights[4] = 2.0f;
  for (int role = 0; role < 4; ++role) SimTables().missileWeightings[static_cast<size_t>(role)].weights[4] = 1.0f;
  struct Case {
    const char* what;
    uint8_t category;
    uint32_t typeFlags;
    uint8_t share[3];  // branches 0..2
    uint8_t second;    // of the type's branch
    uint32_t stateFlags;
    float sum;
  };
  const Case cases[] = {
      {"half and half", 0, 0, {50, 0, 0}, 20, 0, 0.5f * 70 + 1.0f * 15 + 0.3f * 80 + 0.2f * 75},
      {"long reach", 0, 0, {50, 0, 0}, 20, 0x20, 0.5f * 70 + 1.0f * 15 + 2.3f * 80 + 0.2f * 75},
      {"table A alone, all second", 0, 0, {0, 0, 0}, 100, 0, 70},
      {"a carrier: the roles' rows", 0, 0x2, {50, 0, 0}, 0, 0, 2.0f * 15},
      {"under water: the naval branch's bytes", 3, 0, {0, 0, 100}, 0, 0, 2.0f * 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitType type;
    type.classIndex = 3;
    type.category = c.category;
    type.typeFlags = c.typeFlags;
    type.group = 7;
    type.speed = 30;
    type.value48 = 2e6f;
    type.baseValue = 0.25f;
    CRegion& region = *world.PlayerRegion(1);
    for (int branch = 0; branch < 3; ++branch) region.confirmed.bytes280[branch] = c.share[branch];
    region.confirmed.bytes284[BranchOfType(type)] = c.second;
    region.confirmed.stateFlags = c.stateFlags;
    EXPECT_NEAR(type.SumAttributes(world, region), c.sum, 1e-3f);
  }
  UnitType unweighted;
  unweighted.classIndex = 30;
  EXPECT_EQ(unweighted.SumAttributes(world, *world.PlayerRegion(1)), 0.0f) << "a class without a row";
}

}  // namespace unit_values_test
