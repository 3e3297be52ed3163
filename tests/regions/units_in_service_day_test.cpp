// The day's count of a region's units by branch: units on the map (carried ones too) in the first
// group, finished units in the reserve in the second, structures apart; units being built or
// repaired, dead ones, a machine's own units held back for an unconfirmed order and other regions'
// units nowhere. The day's commit publishes the counts, and a
// transfer's count moved during the day is set right by the next day's.
#include "regions/units_in_service_day.h"

#include <gtest/gtest.h>

#include "regions/military_day.h"
#include "support/movement_world.h"
#include "world/region.h"
#include "world/unit_order_bits.h"

namespace units_in_service_day_test {

using namespace movement_world;

struct Case {
  const char* what;
  int owner;
  uint8_t branch;
  bool structure;
  uint32_t deployment;
  bool dead;
  bool carried;
  bool heldBack = false;
};

struct Counts {
  uint16_t first[4] = {};
  uint16_t second[4] = {};
  int32_t onMap[4] = {};
  int32_t structures[4] = {};
};

constexpr uint32_t kBuilding = order_word15::kReserve | order_word15::kUnderRepair;

const Case kCases[] = {
    {"ground on the map", 1, 0, false, 0, false, false},
    {"second ground on the map", 1, 0, false, 0, false, false},
    {"air on the map", 1, 1, false, 0, false, false},
    {"naval in the reserve", 1, 2, false, order_word15::kReserve, false, false},
    {"ground in the reserve", 1, 0, false, order_word15::kReserve, false, false},
    {"ground carried", 1, 0, false, 0, false, true},
    {"ground under construction", 1, 0, false, kBuilding, false, false},
    {"dead ground", 1, 0, false, 0, true, false},
    {"structure", 1, 3, true, 0, false, false},
    {"other region's ground", 2, 0, false, 0, false, false},
    {"ground held back for an order not yet confirmed", 1, 0, false, 0, false, false, true},
};

class UnitsInServiceDay : public ::testing::Test {
 protected:
  void SetUp() override { Build(world); }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  void AddCases() {
    uint32_t id = 10;
    CUnitList* carrier = nullptr;
    for (const Case& c : kCases) {
      CUnitList& unit = AddInfantry(world, ++id, c.owner, Hex(2, 2));
      unit.rec.branch = c.branch;
      if (c.structure) unit.rec.flags |= unit_flags::kStructure;
      if (c.dead) unit.rec.flags |= unit_flags::kDead;
      if (c.heldBack) unit.rec.flags |= unit_flags::kHeldBack;
      unit.rec.confirmedOrders.word[order_word::kDeployment] = c.deployment;
      if (c.carried) AddToStack(world, *carrier, unit, true);
      if (carrier == nullptr) carrier = &unit;
    }
  }

  CWorld world;
};

TEST_F(UnitsInServiceDay, EachUnitIsCountedInItsGroupByBranch) {
  AddCases();
  Counts expected[3];
  for (const Case& c : kCases) {
    const uint32_t deployment = c.deployment;
    if (c.dead || c.heldBack || (deployment & order_word15::kUnderRepair) != 0) continue;
    Counts& counts = expected[c.owner];
    if (c.structure) {
      ++counts.structures[c.branch];
    } else if ((deployment & order_word15::kReserve) != 0) {
      ++counts.second[c.branch];
    } else {
      ++counts.first[c.branch];
      ++counts.onMap[c.branch];
    }
  }
  // Yesterday's figures are replaced, not added to.
  Region(1).dayUnitsInServiceFirst[0] = 99;
  Region(1).dayUnitCountersA[2] = 7;
  CountUnitsInServiceForDay(world);
  for (const int number : {1, 2}) {
    const CRegion& region = Region(number);
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(region.dayUnitsInServiceFirst[b], expected[number].first[b]) << number << " branch " << b;
      EXPECT_EQ(region.dayUnitsInServiceSecond[b], expected[number].second[b]) << number << " branch " << b;
      EXPECT_EQ(region.dayUnitCountersA[b], expected[number].onMap[b]) << number << " branch " << b;
      EXPECT_EQ(region.dayUnitCountersB[b], expected[number].structures[b]) << number << " branch " << b;
    }
  }
  EXPECT_EQ(Region(1).dayUnitsInServiceFirst[0], 3) << "two on the map and one carried";
}

TEST_F(UnitsInServiceDay, TheCommitPublishesTheDaysCountOverTheTransfersCounts) {
  AddCases();
  Region(1).unitCountersA[0] = 40;  // moved by hand-overs during the day
  RunMilitaryDay(world);
  for (const int number : {1, 2}) Region(number).CommitDay(world);
  EXPECT_EQ(Region(1).unitsInServiceFirst[0], 3);
  EXPECT_EQ(Region(1).unitsInServiceSecond[0], 1);
  EXPECT_EQ(Region(1).unitsInServiceSecond[2], 1);
  EXPECT_EQ(Region(1).unitCountersA[0], 3);
  EXPECT_EQ(Region(1).unitCountersB[3], 1);
  EXPECT_EQ(Region(1).CountUnitsInService(true), 4);
  EXPECT_EQ(Region(1).CountUnitsInService(false), 6);
  EXPECT_EQ(Region(2).unitsInServiceFirst[0], 1);
}

}  // namespace units_in_service_day_test
