// Crowds, merges, splits and idleness on two machines of the sample game at war: a region's army
// packed onto one hex, pairs of units told to merge, units told to split, and whole regions left
// idle past their idle limits. Both worlds run on their game clocks for 40 days with their units,
// cells and clocks compared after every tick.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "units/crowd_relief.h"
#include "units/unit_type_value.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace crowds_lockstep_test {

using namespace sample_war;
namespace w = order_word;

constexpr uint32_t kDays = kSanitizerTree ? 4 : 40;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kSeed = 52;
constexpr uint32_t kMergeOrder = 0x4000000;
constexpr uint32_t kSplitOrder = 0x2000000;
constexpr int kCrowdRegion = 3;
constexpr int kSplitRegion = 7;
constexpr int kMergeRegion = 5;

void MoveOnto(CWorld& world, CUnitList& unit, uint32_t hex) {
  world.RemoveUnitFromHex(*world.map.CellIndexOf(unit.Position()), unit);
  unit.rec.column = static_cast<int16_t>(HexColumn(hex));
  unit.rec.row = static_cast<int16_t>(HexRow(hex));
  world.LinkUnitToItsHex(unit);
}

void AskFor(CUnitList& unit, uint32_t extra, uint32_t partner = 0) {
  unit.rec.confirmedOrders.word[w::kExtraFlags] |= extra;
  if (partner != 0) unit.rec.confirmedOrders.word[w::kSecondUnit] = partner;
  CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
}

// The sample war with region 3's fighters on one hex and marked crowded, region 7's told to split,
// pairs of region 5's of one type together, worn down and told to merge, the other units' last
// order long ago and the game old enough for the idle rules; regions 1 and 2 march at each other, and regions 3 to 7
// are at war without orders.
void Build(CWorld& world) {
  ASSERT_EQ(BuildSampleWar(world), kResultOk);
  world.gameState.batchCounter = 91;
  SetAtWar(world, 1, 2);
  OrderAtTheNearestEnemy(world);
  SetAtWar(world, 3, 4);
  SetAtWar(world, 5, 6);
  SetAtWar(world, 6, 7);
  const std::map<int, std::vector<uint32_t>> fighters = FightersByRegion(world);
  const std::vector<uint32_t>& crowd = fighters.at(kCrowdRegion);
  const uint32_t hex = world.FindUnitById(crowd.front())->Position();
  for (uint32_t id : crowd) {
    CUnitList& unit = *world.FindUnitById(id);
    MoveOnto(world, unit, hex);
    unit.rec.flags |= kFoundCrowded;
  }
  for (uint32_t id : fighters.at(kSplitRegion)) AskFor(*world.FindUnitById(id), kSplitOrder);
  std::map<uint16_t, CUnitList*> firstOfType;
  for (uint32_t id : fighters.at(kMergeRegion)) {
    CUnitList& unit = *world.FindUnitById(id);
    auto [first, added] = firstOfType.emplace(unit.rec.typeNumber, &unit);
    if (added) continue;
    MoveOnto(world, unit, first->second->Position());
    // Worn down to 0.4 of their type's whole strength each, the two fit into one unit.
    for (CUnitList* weakened : {first->second, &unit})
      weakened->rec.strength = 0.4f * UnitTypeClassScale(world, *weakened->type);
    AskFor(*first->second, kMergeOrder, unit.rec.storedIdentity);
    firstOfType.erase(first);
  }
  // Every unit idle since the game began, but those asked to merge or split: the idle limit would
  // end their requests first.
  const uint32_t now = world.gameState.currentTick;
  world.ForEachUnit([now](CUnitList& unit) {
    const bool asked = unit.rec.owner == kMergeRegion || unit.rec.owner == kSplitRegion;
    unit.rec.orderStamp = asked ? now : 0;
    return true;
  });
}

class CrowdsLockstep : public ::testing::Test {
 protected:
  CrowdsLockstep() : clocks(Build, kDefaultTickWindow, kSeed) {}

 private:
  const ScopedGameFloatMode floatMode_;
  const ScopedWarOrders orders_;

 protected:
  LockstepClocks clocks;
};

TEST_F(CrowdsLockstep, FortyDaysOfCrowdsMergesSplitsAndIdlenessRunAlike) {
  CWorld& host = clocks.pair.host();
  const std::map<int, std::vector<uint32_t>> before = FightersByRegion(host);
  ASSERT_GE(before.at(kCrowdRegion).size(), 8u) << "a crowd beyond the hex's room";
  int mergesAsked = 0;
  for (uint32_t id : before.at(kMergeRegion)) {
    const UnitRecord& rec = host.FindUnitById(id)->rec;
    mergesAsked += (rec.confirmedOrders.word[w::kExtraFlags] & kMergeOrder) != 0 ? 1 : 0;
  }
  ASSERT_GT(mergesAsked, 0) << "pairs of one type";

  ASSERT_EQ(clocks.Run(kDays * kTicksPerDay, kCompareEvery), "");

  const std::map<int, std::vector<uint32_t>> after = FightersByRegion(host);
  size_t crowdLeft = 0;
  const uint32_t crowdHex = host.FindUnitById(before.at(kCrowdRegion).front())->Position();
  for (uint32_t id : before.at(kCrowdRegion)) {
    const CUnitList* unit = host.FindUnitById(id);
    crowdLeft += unit != nullptr && unit->IsLive() && unit->Position() == crowdHex ? 1 : 0;
  }
  EXPECT_LT(crowdLeft, before.at(kCrowdRegion).size()) << "the crowd was relieved";
  // Units born of a split: new fighters of a type the region's asked units had. The region's count
  // of fighters proves nothing, as its aircraft landing at their airstrip leave that count.
  std::set<uint16_t> askedTypes;
  for (uint32_t id : before.at(kSplitRegion))
    if (const CUnitList* unit = host.FindUnitById(id); unit != nullptr && unit->type != nullptr)
      askedTypes.insert(unit->rec.typeNumber);
  const std::set<uint32_t> old(before.at(kSplitRegion).begin(), before.at(kSplitRegion).end());
  size_t splitBorn = 0;
  for (uint32_t id : after.at(kSplitRegion))
    splitBorn += !old.contains(id) && askedTypes.contains(host.FindUnitById(id)->rec.typeNumber) ? 1 : 0;
  EXPECT_GT(splitBorn, 0u) << "units split";
  EXPECT_LT(after.at(kMergeRegion).size(), before.at(kMergeRegion).size()) << "units merged";
}

}  // namespace crowds_lockstep_test
