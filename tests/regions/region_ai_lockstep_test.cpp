// The region AI in a network game: the host runs the AI passes of every region its AI threads serve
// (all but the peer's player's), as its threads would every few ticks, with requests arriving for
// them; the orders the passes post reach the peer as commands, and the two worlds stay equal tick by
// tick over days of the sample game. The program's planners run, the operations planner among them
// (watched for what it posts and raises, with the wall clock it reads pinned).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "sim/ai_operations.h"
#include "sim/ai_threads.h"
#include "sim/clock_pacing.h"
#include "sim/region_ai_pass.h"
#include "support/ai_response_rows.h"
#include "support/lockstep_clocks.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace region_ai_lockstep_test {

constexpr uint32_t kDays = kSanitizerTree ? 1 : 3;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kPassEvery = 5;
constexpr uint32_t kRequestEvery = 97;
constexpr uint32_t kSeed = 17;

TEST(RegionAiLockstep, TheHostsAiPassesOrderUnitsAndBothMachinesStayEqual) {
  const ScopedGameFloatMode floatMode;
  // The order table carries out the move the AI sends (it sends no order the table lacks).
  const sample_war::ScopedWarOrders moves;
  const ScopedAiResponseRows rows{0, 1, 2, 3, 4, 5, 6, 7};
  LockstepClocks clocks(
      [](CWorld& world) {
        LockstepClocks::LoadSample(world);
        // Every region answers every request.
        for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
          CRegion* region = world.PlayerRegion(slot);
          if (region == nullptr) continue;
          for (RegionState* state : {&region->confirmed, &region->working}) {
            auto* levels = reinterpret_cast<uint8_t*>(&state->policyRows[0].value);
            levels[0] = levels[1] = levels[2] = 100;
          }
        }
      },
      kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  CWorld& host = pair.host();
  const std::vector<int> slots = AiThreadSlots(host);
  ASSERT_EQ(std::count(slots.begin(), slots.end(), LockstepPair::kPeerRegion), 0) << "the peer's player is its own";
  std::map<int, RegionAiState> states;
  std::map<int, std::vector<uint32_t>> hexes;
  for (const int slot : slots) {
    states[slot].wallMilliseconds = [] { return 0u; };
    RegionAiInit(host, slot, states[slot]);
  }
  // The program's planners, with the operations planner's commands and requests counted.
  size_t operations = 0;
  // The region's queued commands and listed requests.
  auto made = [](CWorld& world, int slot) {
    size_t count = 0;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.region == slot) ++count;
      return true;
    });
    std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
    for (const AiRequest* r = world.aiRequests.ListHead(slot); r != nullptr; r = r->next) ++count;
    return count;
  };
  RegionAiPlanners planners = ProgramAiPlanners();
  planners.operations = [&](CWorld& world, int slot, RegionAiState& ai) {
    const size_t before = made(world, slot);
    AiPlanOperations(world, slot, ai);
    operations += made(world, slot) - before;
  };
  host.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && !unit.IsStructure() && unit.Position() != 0) hexes[unit.rec.owner].push_back(unit.Position());
    return true;
  });

  size_t requests = 0;
  std::set<uint32_t> orders;
  // The strategies' own commands: automation, reserve and policy settings, defence orders, war.
  const std::set<uint32_t> strategyCodes{command_code::kSetAutomation,    command_code::kSetReserveBytes,
                                         command_code::kSetPolicyFlag2,   command_code::kSetPolicyFlag1000,
                                         command_code::kSetPolicyFlag800, command_code::kSetStrikeSetting,
                                         command_code::kSetCabinetWord12, command_code::kDeclareWar};
  std::set<uint32_t> strategyCommands;
  std::set<int> planned;  // the regions that finished a day's planning
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (!clocks.IsHost(world)) return;
    if (tick % kRequestEvery == 0) {
      for (const int slot : slots) {
        const auto found = hexes.find(slot);
        if (found == hexes.end()) continue;
        const uint32_t at = found->second[(tick / kRequestEvery) % found->second.size()];
        AiRequest request;
        request.tick = tick;
        request.kind = 2;
        request.priority = 4000;
        request.needed = 2;
        request.hex = PackHexPosition(HexColumn(at) + 4, HexRow(at) + 1);
        world.aiRequests.Push(slot, request);
        ++requests;
      }
    }
    if (tick % kPassEvery != 0) return;
    for (const int slot : slots) {
      RunRegionAiPass(world, slot, states.at(slot), planners);
      if (states.at(slot).phaseWord == ai_phase::kDayDone) planned.insert(slot);
    }
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.code == command_code::kIssueMoveOrder) orders.insert(command.rec.sequence);
      if (strategyCodes.count(command.rec.code) != 0) strategyCommands.insert(command.rec.sequence);
      return true;
    });
  };
  ASSERT_EQ(clocks.Run(kDays * kTicksPerDay, kCompareEvery), "");
  EXPECT_GT(requests, 0u);
  EXPECT_GT(orders.size(), 0u) << "the passes ordered units";
  EXPECT_GT(operations, 0u) << "the operations planner posted or raised something";
  EXPECT_GT(strategyCommands.size(), 0u) << "the regions' strategies ran";
  for (const int slot : slots) {
    if (host.PlayerRegion(slot)->status == region_status::kPlaceholder) continue;
    EXPECT_EQ(planned.count(slot), 1u) << "region " << slot << " planned its days";
  }
}

}  // namespace region_ai_lockstep_test
