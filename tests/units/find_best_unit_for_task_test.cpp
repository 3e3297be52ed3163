// Which base a region's AI buys its next unit of a branch at: the one whose hex has the most free
// places (slots of the hex's bases of the branch, less the facility's count and the hosted units).
#include "units/find_best_unit_for_task.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/movement_world.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace find_best_unit_for_task_test {

using namespace movement_world;

constexpr int kOwn = 1;
constexpr int kOther = 2;
constexpr uint16_t kGroundBase = 3;
constexpr uint16_t kSmallBase = 4;
constexpr uint16_t kFacility = 5;
constexpr uint32_t kGroundMask = 0x1;
constexpr uint32_t kAirMask = 0x200;

// A world with a ground base type of 4 slots, a small one of 2, a facility type, and infantry.
void BuildBases(CWorld& world) {
  Build(world);
  world.unitTypes.resize(6);
  for (const auto& [number, slots] : {std::pair<uint16_t, uint8_t>{kGroundBase, 4}, {kSmallBase, 2}}) {
    UnitType& base = world.unitTypes[number];
    base.typeFlags = unit_type_flags::kStructure;
    base.typeFlags2 = 0x10;
    base.byte13 = slots;
    base.branchWord = kGroundMask;
  }
  world.unitTypes[kFacility].typeFlags = unit_type_flags::kStructure;
}

void AddHosted(CWorld& world, uint32_t firstId, int count, uint32_t hex) {
  for (int i = 0; i < count; ++i) AddInfantry(world, firstId + static_cast<uint32_t>(i), kOwn, hex);
}

TEST(FindBestUnitForTask, TheBaseWithTheMostFreePlacesWins) {
  struct Case {
    const char* name;
    uint16_t firstType, secondType;
    int firstHosted, secondHosted;
    int branch;
    int winner;  // 1 the first base, 2 the second, 0 none
  };
  const Case cases[] = {
      {"more free places", kGroundBase, kGroundBase, 3, 1, 0, 2},
      {"a tie keeps the first", kGroundBase, kGroundBase, 2, 2, 0, 1},
      {"overfull: the shortfall is divided by the slots", kSmallBase, kGroundBase, 5, 7, 0, 2},
      {"another branch finds none", kGroundBase, kGroundBase, 0, 0, 1, 0},
      {"a branch outside finds none", kGroundBase, kGroundBase, 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildBases(world);
    CUnitList& first = AddStructure(world, 0x01000001, kOwn, Hex(2, 2), c.firstType);
    CUnitList& second = AddStructure(world, 0x01000002, kOwn, Hex(6, 2), c.secondType);
    AddHosted(world, 0x01100000, c.firstHosted, Hex(2, 2));
    AddHosted(world, 0x01200000, c.secondHosted, Hex(6, 2));
    const CUnitList* expected = c.winner == 1 ? &first : c.winner == 2 ? &second : nullptr;
    EXPECT_EQ(FindBestUnitForTask(world, kOwn, c.branch), expected);
  }
}

TEST(FindBestUnitForTask, OnlyTheRegionsPlacedBasesCountAndTheHexsFacilityTakesItsShare) {
  CWorld world;
  BuildBases(world);
  CUnitList& first = AddStructure(world, 0x01000001, kOwn, Hex(2, 2), kGroundBase);
  CUnitList& second = AddStructure(world, 0x01000002, kOwn, Hex(6, 2), kGroundBase);
  AddHosted(world, 0x01100000, 1, Hex(2, 2));
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 0), &second);

  // A second base on the first hex (even another region's) adds its slots there.
  CUnitList& foreign = AddStructure(world, 0x02000001, kOther, Hex(2, 2), kSmallBase);
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 0), &first);

  // The hex's facility counts the places the branch already uses.
  CUnitList& facility = AddStructure(world, 0x01000003, kOwn, Hex(2, 2), kFacility);
  facility.rec.category = 6;
  facility.rec.counters[0] = 2;
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 0), &second);

  // A base in the reserve, a dead one or one that serves another branch is no candidate.
  second.rec.workingOrders.word[order_word::kDeployment] = order_word15::kReserve;
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 0), &first);
  first.rec.flags |= unit_flags::kDead;
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 0), nullptr);
  world.unitTypes[kGroundBase].branchWord = kAirMask;
  second.rec.workingOrders.word[order_word::kDeployment] = 0;
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 0), nullptr);
  EXPECT_EQ(FindBestUnitForTask(world, kOwn, 1), &second);
  EXPECT_EQ(FindBestUnitForTask(world, kOther, 0), &foreign) << "each region's own bases";
}

}  // namespace find_best_unit_for_task_test
