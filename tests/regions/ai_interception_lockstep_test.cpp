// A guard request (kind 0) sends its unit as an interception, an order kind the sample's order table
// does not carry out: the AI sends it as the plain move instead, and the unit marches to the
// threatened hex on both machines alike instead of standing with its orders cancelled.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "sim/region_ai_pass.h"
#include "support/ai_response_rows.h"
#include "support/lockstep_clocks.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "units/unit_order_setters.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/world.h"

namespace ai_interception_lockstep_test {

using namespace sample_war;

constexpr uint32_t kTicks = kSanitizerTree ? 720 : 1440;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kPassEvery = 5;
constexpr uint32_t kRequestEvery = 97;
constexpr uint32_t kSeed = 31;
constexpr uint32_t kInterceptOrder = 41;
// Past the week in which a unit given an order is not sent to a guard request.
constexpr uint32_t kStartTick = 8 * 1440;
constexpr int kRegion = LockstepPair::kHostRegion;

int guardClass = -1;
uint32_t guardHex = 0;
int guardGroup = -1;

// The host's region answering every request with the fighters of its largest class.
void Build(CWorld& world) {
  ASSERT_EQ(BuildSampleWar(world), kResultOk);
  world.gameState.currentTick = kStartTick;
  std::map<int, std::vector<CUnitList*>> byClass;
  const std::map<int, std::vector<uint32_t>> fighters = FightersByRegion(world);
  for (const uint32_t id : fighters.at(kRegion)) {
    CUnitList* unit = world.FindUnitById(id);
    byClass[world.unitTypes[unit->rec.typeNumber].classIndex].push_back(unit);
  }
  size_t most = 0;
  for (const auto& [unitClass, members] : byClass)
    if (members.size() > most) {
      most = members.size();
      guardClass = unitClass;
      guardHex = members.front()->Position();
      guardGroup = members.front()->type->group;
    }
  CRegion& region = *world.PlayerRegion(kRegion);
  for (RegionState* state : {&region.confirmed, &region.working}) {
    auto* levels = reinterpret_cast<uint8_t*>(&state->policyRows[0].value);
    levels[0] = levels[1] = levels[2] = 100;
  }
}

TEST(AiInterceptionLockstep, AGuardSentAsAMoveReachesTheThreatenedHexOnBothMachines) {
  const ScopedGameFloatMode floatMode;
  const ScopedWarOrders orders;
  ASSERT_FALSE(OrderTypeMoves(kInterceptOrder)) << "the sample's order table carries out no interception";
  LockstepClocks clocks(Build, kDefaultTickWindow, kSeed);
  ASSERT_EQ(guardGroup, 0) << "a type without a group intercepts";
  const ScopedAiResponseRows rows{guardClass};
  LockstepPair& pair = clocks.pair;
  const uint32_t threatened = PackHexPosition(HexColumn(guardHex) + 3, HexRow(guardHex));
  RegionAiState ai;
  const RegionAiPlanners planners;
  RegionAiInit(pair.host(), kRegion, ai);
  std::map<uint32_t, uint32_t> sent;  // unit id -> the hex it stood on
  std::set<int32_t> kinds;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (!clocks.IsHost(world)) return;
    if (tick % kRequestEvery == 0) {
      AiRequest request;
      request.tick = tick;
      request.kind = 0;
      request.priority = 4000;
      request.needed = 1;
      request.hex = threatened;
      world.aiRequests.Push(kRegion, request);
    }
    if (tick % kPassEvery != 0) return;
    RunRegionAiPass(world, kRegion, ai, planners);
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.code != command_code::kIssueMoveOrder || command.rec.region != kRegion) return true;
      const uint32_t id = static_cast<uint32_t>(command.rec.arg1);
      if (sent.count(id) == 0) sent[id] = world.FindUnitById(id)->Position();
      kinds.insert(command.rec.arg2);
      return true;
    });
  };
  ASSERT_EQ(clocks.Run(kTicks, kCompareEvery), "");
  ASSERT_FALSE(sent.empty()) << "the guard requests sent units";
  EXPECT_EQ(kinds, std::set<int32_t>{1}) << "sent with the plain move";
  int nearer = 0;
  for (const auto& [id, from] : sent) {
    const CUnitList* unit = pair.host().FindUnitById(id);
    if (unit == nullptr || !unit->IsLive()) continue;
    nearer += HexStepDistance(pair.host().map, unit->Position(), threatened) <
              HexStepDistance(pair.host().map, from, threatened);
  }
  EXPECT_GT(nearer, 0) << "a guard marched toward the threatened hex";
}

}  // namespace ai_interception_lockstep_test
