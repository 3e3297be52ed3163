// Units waiting in the reserve at their region's base are answers to the region AI's requests as
// well: a reserve unit the AI picks deploys once supplied and marches to the request, on both
// machines alike, instead of sitting in the reserve for good with its order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sim/region_ai_pass.h"
#include "support/ai_response_rows.h"
#include "support/lockstep_clocks.h"
#include "support/reserve_base.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace ai_reserve_lockstep_test {

using namespace reserve_base;
using namespace sample_war;

constexpr uint32_t kDays = kSanitizerTree ? 2 : 4;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kDayTicks = 1440;
constexpr uint32_t kPassEvery = 5;
constexpr uint32_t kRequestEvery = 97;
constexpr uint32_t kSeed = 29;
constexpr size_t kInReserve = 3;
constexpr int kRegion = LockstepPair::kHostRegion;

// The class the reserve units share: the only class the requests ask for.
int reserveClass = -1;
uint32_t baseHex = 0;
// With it, one more unit of the class stands under construction at the base, holding its place.
bool withBuilder = false;
uint32_t builderId = 0;

// The host's region with some fighters of one class in its reserve at a base of its own, money to
// deploy them and its AI answering every request.
void Build(CWorld& world) {
  ASSERT_EQ(BuildSampleWar(world), kResultOk);
  std::map<int, std::vector<CUnitList*>> byClass;
  const std::map<int, std::vector<uint32_t>> fighters = FightersByRegion(world);
  for (const uint32_t id : fighters.at(kRegion)) {
    CUnitList* unit = world.FindUnitById(id);
    byClass[world.unitTypes[unit->rec.typeNumber].classIndex].push_back(unit);
  }
  std::vector<CUnitList*> units;
  for (const auto& [unitClass, members] : byClass)
    if (members.size() > units.size()) {
      units = members;
      reserveClass = unitClass;
    }
  ASSERT_GE(units.size(), kInReserve);
  baseHex = units.front()->Position();
  AddBase(world, kRegion, MakeBaseType(world), baseHex);
  for (size_t i = 0; i < kInReserve; ++i) IntoReserve(world, *units[i], baseHex);
  if (withBuilder) {
    ASSERT_GT(units.size(), kInReserve);
    CUnitList& builder = *units[kInReserve];
    IntoReserve(world, builder, baseHex);
    for (UnitOrders* block : {&builder.rec.confirmedOrders, &builder.rec.workingOrders})
      SetOrderBits(*block, order_word::kDeployment, order_word15::kUnderRepair);
    SetOrderBits(builder.rec.confirmedOrders, order_word::kMask, order_word12::kRefit);
    CountEnteringReserve(world, builder);
    FileUnit(world, builder);
    builder.RepairCost() = 2.0f;  // a day of work, then finished on the next paid day
    builderId = builder.rec.id;
  }
  CRegion& region = *world.PlayerRegion(kRegion);
  region.treasury = 1e9f;
  for (RegionState* state : {&region.confirmed, &region.working}) {
    auto* levels = reinterpret_cast<uint8_t*>(&state->policyRows[0].value);
    levels[0] = levels[1] = levels[2] = 100;
  }
}

// A request for `needed` units at `target`, pushed as the unit routines push theirs.
void AskFor(CWorld& world, uint32_t tick, size_t needed, uint32_t target) {
  AiRequest request;
  request.tick = tick;
  request.kind = 2;
  request.priority = 4000;
  request.needed = static_cast<int16_t>(needed);
  request.hex = target;
  world.aiRequests.Push(kRegion, request);
}

TEST(AiReserveLockstep, AReserveUnitTheAiPicksDeploysAndLeavesItsBase) {
  const ScopedGameFloatMode floatMode;
  const ScopedWarOrders orders;
  LockstepClocks clocks(Build, kDefaultTickWindow, kSeed);
  const ScopedAiResponseRows rows{reserveClass};
  LockstepPair& pair = clocks.pair;
  std::vector<uint32_t> reserve;
  pair.host().ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && unit.rec.owner == kRegion && InReserve(unit)) reserve.push_back(unit.rec.id);
    return true;
  });
  ASSERT_EQ(reserve.size(), kInReserve);
  const uint32_t target = PackHexPosition(HexColumn(baseHex) + 4, HexRow(baseHex) + 1);
  RegionAiState ai;
  const RegionAiPlanners planners;
  RegionAiInit(pair.host(), kRegion, ai);
  // The host's AI thread for its own region: a request beside the base every so often, passes every
  // few ticks.
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (!clocks.IsHost(world)) return;
    if (tick % kRequestEvery == 0) AskFor(world, tick, kInReserve, target);
    if (tick % kPassEvery == 0) RunRegionAiPass(world, kRegion, ai, planners);
  };
  ASSERT_EQ(clocks.Run(kDays * kDayTicks, kCompareEvery), "");

  int deployed = 0, gone = 0;
  for (const uint32_t id : reserve) {
    const CUnitList* unit = pair.host().FindUnitById(id);
    if (unit == nullptr || InReserve(*unit)) continue;
    ++deployed;
    gone += unit->Position() != baseHex;
  }
  EXPECT_GT(deployed, 0) << "a reserve unit the AI sent came onto the map";
  EXPECT_GT(gone, 0) << "and left its base for the request";
}

// A unit under construction stands in the reserve too, but it is not finished: the AI leaves it be
// (an order would cancel its place at the base), and it is finished there on both machines.
TEST(AiReserveLockstep, AUnitUnderConstructionIsNotSentAndIsFinishedAtItsBase) {
  const ScopedGameFloatMode floatMode;
  const ScopedWarOrders orders;
  withBuilder = true;
  LockstepClocks clocks(Build, kDefaultTickWindow, kSeed);
  withBuilder = false;
  const ScopedAiResponseRows rows{reserveClass};
  LockstepPair& pair = clocks.pair;
  const uint32_t target = PackHexPosition(HexColumn(baseHex) + 4, HexRow(baseHex) + 1);
  RegionAiState ai;
  const RegionAiPlanners planners;
  RegionAiInit(pair.host(), kRegion, ai);
  bool ordered = false;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (!clocks.IsHost(world)) return;
    if (tick % kRequestEvery == 0) AskFor(world, tick, kInReserve + 1, target);
    if (tick % kPassEvery == 0) RunRegionAiPass(world, kRegion, ai, planners);
    const CUnitList* builder = world.FindUnitById(builderId);
    if (builder != nullptr &&
        (builder->rec.workingOrders.word[order_word::kDeployment] & order_word15::kUnderRepair) != 0)
      ordered = ordered || builder->rec.workingOrders.word[order_word::kDestination] != 0;
  };
  ASSERT_EQ(clocks.Run(kDays * kDayTicks, kCompareEvery), "");
  EXPECT_FALSE(ordered) << "the unit under construction was sent";
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const CUnitList* builder = world->FindUnitById(builderId);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kUnderRepair, 0u)
        << "finished at its base";
  }
}

}  // namespace ai_reserve_lockstep_test
