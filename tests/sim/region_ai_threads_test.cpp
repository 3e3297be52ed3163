// The region AI threads at work beside the running simulation thread: the clock runs days of the
// sample world at full speed while every AI thread runs its passes (planning, the daily upkeep and
// the serving of the requests that keep arriving on the pending stacks) and posts its orders. Both
// sides end when asked. Run under ThreadSanitizer, this is the check that the pass reads the world
// only as docs/threads.md allows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "clock_world.h"
#include "sim/ai_threads.h"
#include "sim/clock_machine.h"
#include "sim/clock_settings.h"
#include "sim/region_ai_pass.h"
#include "sim/simulation_thread.h"
#include "support/ai_response_rows.h"
#include "support/eventually.h"
#include "support/recording_game_shell_port.h"
#include "world/command_clock.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace region_ai_threads_test {

using namespace std::chrono_literals;

constexpr int32_t kUnpaced = 100000;
constexpr int16_t kKind = 2;

TEST(RegionAiThreads, PassAndPostWhileTheClockRunsDaysAndEndWhenAsked) {
  CWorld world;
  BuildClockWorld(world);
  RecordingGameShellPort port;
  world.SetPort(&port);
  const ScopedAiResponseRows rows{0, 1, 2, 3, 4, 5, 6, 7};
  // Where each region's units stand, and full response levels.
  std::map<int, std::vector<uint32_t>> hexes;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && unit.Position() != 0) hexes[unit.rec.owner].push_back(unit.Position());
    return true;
  });
  const std::vector<int> slots = AiThreadSlots(world);
  ASSERT_GE(slots.size(), 2u);
  for (const int slot : slots) {
    if (CRegion* region = world.PlayerRegion(slot)) {
      auto* levels = reinterpret_cast<uint8_t*>(&region->working.policyRows[0].value);
      levels[0] = levels[1] = levels[2] = 100;
    }
  }

  platform::ManualResetEvent simulationQuit;
  platform::ManualResetEvent aiQuit;
  std::map<int, std::atomic<int>> passes;
  for (const int slot : slots) passes[slot] = 0;
  std::vector<std::thread> threads;
  threads.emplace_back([&] { SimulationThreadMain(world, ClockSettings{}, simulationQuit); });
  for (const int slot : slots) {
    threads.emplace_back([&, slot] {
      ThreadClockMachine machine(world.clockGate, aiQuit);
      RunAiThread(world, slot, machine, [&](CWorld& w, int s, RegionAiState& ai) {
        RegionAiRunPass(w, s, ai);
        ++passes.at(s);
      });
    });
  }

  const uint32_t startDay = LoadClockWord(world.gameState.currentDay);
  world.clockGate.StoreSpeed(world.gameState, kUnpaced);
  // The requests the scheduler would raise, near each region's units, while the days go by.
  bool ran = Eventually([&] {
    const uint32_t now = LoadCurrentTick(world);
    for (const auto& [owner, at] : hexes) {
      AiRequest request;
      request.tick = now;
      request.kind = kKind;
      request.priority = 3000;
      request.needed = 1;
      request.hex = PackHexPosition(HexColumn(at[now % at.size()]) + 2, HexRow(at[now % at.size()]));
      world.aiRequests.Push(owner, request);
    }
    std::this_thread::sleep_for(20ms);
    if (LoadClockWord(world.gameState.currentDay) < startDay + 2) return false;
    for (const auto& [slot, count] : passes)
      if (count.load() < 3) return false;
    return true;
  });
  world.clockGate.StoreSpeed(world.gameState, 0);
  simulationQuit.Set();
  aiQuit.Set();
  for (std::thread& thread : threads) thread.join();
  world.SetPort(nullptr);

  ASSERT_TRUE(ran) << "two days of the clock with three passes of every AI thread";
  std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
  int listed = 0;
  for (const auto& [owner, at] : hexes)
    for (const AiRequest* r = world.aiRequests.ListHead(owner); r != nullptr; r = r->next) ++listed;
  EXPECT_GT(listed, 0) << "the passes took the pending requests into the lists";
}

}  // namespace region_ai_threads_test
