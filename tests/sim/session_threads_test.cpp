// The session's threads: which player slots get an AI thread and in what order; the events cleared
// before any thread starts; a thread that cannot be created stops every thread already started, so
// that nothing is left running; and an AI thread's loop parks while the game is paused, runs passes
// while it runs, and ends with its slot + 100 when asked. Every wait here is bounded.
#include "sim/session_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sim/ai_threads.h"
#include "sim/clock_machine.h"
#include "support/eventually.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_game.h"
#include "support/threading_game_shell_port.h"
#include "world/region.h"
#include "world/world.h"

namespace session_threads_test {

using namespace std::chrono_literals;

// The test framework builds a new fixture for each test, so a test starts from a freshly loaded
// world. Cases looped over inside one test share that world and must undo each other's changes.
class SessionThreads : public ::testing::Test {
 protected:
  SessionThreads() {
    EXPECT_GE(LoadSampleGame(world), 0);
    // The world keeps a pointer, so later writes to role are seen without setting it again.
    world.net = &role;
  }

  // Gives the region of `slot` a network slot that a connected remote player holds.
  void HoldRemotely(int slot) {
    // A missing region ends only this helper; the calling test records the failure and goes on.
    CRegion* region = world.PlayerRegion(slot);
    ASSERT_NE(region, nullptr);
    // The offset keeps network slots apart from player slots and above 0: player slot 4 gets
    // network slot 14.
    region->netSlot = static_cast<uint32_t>(slot + 10);
    world.netSlots[static_cast<size_t>(slot + 10)].state = net_slot_state::kInUse;
  }

  CWorld world;
  NetworkRole role;
};

TEST_F(SessionThreads, TheRosterOfAiThreadsFollowsTheNetworkRole) {
  // The expected lists and the loop up to 7 below rest on this.
  ASSERT_EQ(world.HighestSlot(), 7);
  struct Case {
    const char* name;
    bool multiplayer, host;
    int localSlot;
    std::vector<int> remote;
    std::vector<int> slots;
  };
  // The local slot comes last, the others in rising order. For the host, 0 to 7 without the remote
  // 4 and 6, and with the local 1 moved to the end, gives 0, 2, 3, 5, 7, 1.
  const Case cases[] = {
      {"single player, local 3", false, false, 3, {}, {0, 1, 2, 4, 5, 6, 7, 3}},
      {"single player ignores network slots", false, false, 3, {5}, {0, 1, 2, 4, 5, 6, 7, 3}},
      {"client: its own only", true, false, 3, {1}, {3}},
      {"host skips remote players", true, true, 1, {4, 6}, {0, 2, 3, 5, 7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees what earlier cases held; otherwise slot 5, held in the second case, would be missing
    // from the host's list.
    for (NetSlot& slot : world.netSlots) slot.state = net_slot_state::kFree;
    for (int slot = 0; slot <= 7; ++slot)
      if (CRegion* region = world.PlayerRegion(slot)) region->netSlot = 0;
    for (int slot : c.remote) HoldRemotely(slot);
    role.multiplayer = c.multiplayer;
    role.isHost = c.host;
    world.gameState.localSlot = c.localSlot;
    EXPECT_EQ(AiThreadSlots(world), c.slots);
  }
}

TEST_F(SessionThreads, EventsAreClearedBeforeTheThreadsStartInTheirOrder) {
  world.gameState.localSlot = 3;
  RecordingGameShellPort port;
  world.SetPort(&port);
  EXPECT_EQ(StartSessionThreads(world), kResultOk);
  const std::vector<std::string> expected = {"ResetSessionEvents", "StartSimulationThread", "StartBackgroundLoader",
                                             "StartAiThread(0)",   "StartAiThread(1)",      "StartAiThread(2)",
                                             "StartAiThread(4)",   "StartAiThread(5)",      "StartAiThread(6)",
                                             "StartAiThread(7)",   "StartAiThread(3)"};
  std::vector<std::string> starts;
  // Other port calls are ignored. Stops are kept so that one during a successful start breaks the
  // comparison.
  for (const std::string& call : port.Calls())
    if (call.starts_with("Start") || call.starts_with("Reset") || call.starts_with("Stop")) starts.push_back(call);
  EXPECT_EQ(starts, expected);
  world.SetPort(nullptr);
}

TEST_F(SessionThreads, AThreadThatCannotBeCreatedStopsEveryThreadStartedAndFailsTheStart) {
  world.gameState.localSlot = 3;
  struct Case {
    const char* name;
    int refused;            // the start refused: 0 simulation, 1 loader, 2.. AI threads in order
    const char* lastStart;  // the last start asked for
  };
  // AI starts count from 2 in roster order 0, 1, 2, 4, 5, 6, 7, 3: start 4 is slot 2, and start 9
  // is slot 3.
  const Case cases[] = {
      {"the simulation thread", 0, "StartSimulationThread"},
      {"the background loader", 1, "StartBackgroundLoader"},
      {"the third AI thread", 4, "StartAiThread(2)"},
      {"the local slot's AI thread, the last", 9, "StartAiThread(3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingGameShellPort port;
    port.refusedStart = c.refused;
    world.SetPort(&port);
    EXPECT_EQ(StartSessionThreads(world), kResultFail);
    const std::vector<std::string> calls = port.Calls();
    // With fewer than two calls, the unsigned index below would wrap around.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back(), "StopSessionThreads");
    EXPECT_EQ(calls[calls.size() - 2], c.lastStart) << "nothing is started after the refused one";
    world.SetPort(nullptr);
  }
}

TEST_F(SessionThreads, AFailedStartLeavesNoThreadRunning) {
  world.gameState.localSlot = 3;
  ThreadingGameShellPort port;
  port.refusedStart = 6;  // the fifth AI thread
  world.SetPort(&port);
  EXPECT_EQ(StartSessionThreads(world), kResultFail);
  EXPECT_EQ(port.ThreadsAlive(), 0);
  // Starts 0 to 5 go through, six in all; the background loader is not among the five counted.
  EXPECT_EQ(port.ThreadsEnded(), 5) << "the simulation thread and four AI threads ran and were joined";
  world.SetPort(nullptr);
}

TEST_F(SessionThreads, AnAiThreadPassesWhileTheGameRunsAndEndsWithItsSlotPlus100) {
  platform::ManualResetEvent quit;
  std::atomic<int> passes{0};
  std::atomic<int> result{0};
  const int slot = 2;
  // Asserted before the thread exists: leaving the test with a joinable std::thread would
  // terminate the process, so later checks use EXPECT.
  ASSERT_TRUE(RegionIsActive(world.PlayerRegion(slot), false));
  std::thread ai([&] {
    ThreadClockMachine machine(world.clockGate, quit);
    result = RunAiThread(world, slot, machine, [&](CWorld&, int passSlot, RegionAiState&) {
      EXPECT_EQ(passSlot, slot);
      ++passes;
    });
  });
  // That nothing happens cannot be waited for, so a fixed time must do.
  std::this_thread::sleep_for(120ms);
  EXPECT_EQ(passes.load(), 0) << "parked while the game is paused";

  world.clockGate.StoreSpeed(world.gameState, 10);
  // Two passes show that the loop comes round again.
  EXPECT_TRUE(Eventually([&] { return passes.load() >= 2; }));
  world.clockGate.StoreSpeed(world.gameState, 0);
  // Gives a pass already under way time to finish before the count is taken.
  std::this_thread::sleep_for(80ms);
  const int parkedAt = passes.load();
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(passes.load(), parkedAt) << "at most one more pass once paused";

  // The game is paused here, so the request has to wake a parked thread.
  quit.Set();
  ai.join();
  EXPECT_EQ(result.load(), slot + 100);
}

}  // namespace session_threads_test
