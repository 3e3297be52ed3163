// The simulation thread on the sample world: it parks until the game runs, runs batches and tells the
// window of each day and batch, stops at the next tick when paused mid-day, resumes there, follows a
// change of speed, writes its automatic saves, and returns up the stack from every wait when asked to
// end. A day on the thread leaves the world as a day run by calls does. Every wait here is bounded.
#include "sim/simulation_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clock_world.h"
#include "sim/clock_machine.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace simulation_thread_test {

using namespace std::chrono_literals;

constexpr int32_t kUnpaced = 100000;  // ticks per second: no pacing pause
constexpr auto kPatience = 60s;       // the longest any condition here may take to come about

// Waits until `condition` holds, at most kPatience.
bool Eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The program's steps; `onStep` runs before each, on the clock's thread.
class HookedSteps : public ClockSteps {
 public:
  void Run(CWorld& world, ClockStep step, CRegion* region, int a, int b) override {
    if (onStep) onStep(world, step);
    ClockSteps::Run(world, step, region, a, b);
  }
  std::function<void(CWorld& world, ClockStep step)> onStep;
};

// The sample world with its clock, run on a thread of its own as the program runs it, or by calls.
class ClockSession {
 public:
  ClockSession() {
    BuildClockWorld(world);
    world.SetPort(&shell);
  }
  ~ClockSession() {
    quit.Set();
    if (thread_.joinable()) thread_.join();
  }

  void Start() {
    machine_ = std::make_unique<ThreadClockMachine>(world.clockGate, quit);
    clock_ = std::make_unique<GameClock>(world, *machine_, settings, steps);
    RecordSaves(*clock_);
    thread_ = std::thread([this] { exitCode_ = RunSimulationThread(*clock_, *machine_); });
  }
  // Sets the quit event and waits for the thread: its exit code.
  int Stop() {
    quit.Set();
    thread_.join();
    return exitCode_;
  }
  // A clock to step by calls, on a machine that never blocks.
  GameClock ClockByCalls(ManualClockMachine& manual) {
    GameClock clock(world, manual, settings, steps);
    RecordSaves(clock);
    return clock;
  }

  uint32_t Tick() { return LoadCurrentTick(world); }
  uint32_t TicksLeft() {
    return std::atomic_ref<uint32_t>(world.gameState.ticksLeftInDay).load(std::memory_order_relaxed);
  }
  void SetSpeed(int32_t speed) { world.clockGate.StoreSpeed(world.gameState, speed); }
  // Pauses the game from the clock's thread while it runs the unit tick of `tick`.
  void PauseDuringTick(uint32_t tick) {
    steps.onStep = [this, tick](CWorld& w, ClockStep step) {
      if (step == ClockStep::kUnitTick && LoadCurrentTick(w) == tick) SetSpeed(0);
    };
  }
  // Whether the clock stands at `tick` for a while.
  bool StandsAt(uint32_t tick) {
    if (!Eventually([&] { return Tick() == tick; })) return false;
    std::this_thread::sleep_for(50ms);
    return Tick() == tick;
  }
  // Whether the clock comes to stand still somewhere.
  bool ComesToRest() {
    return Eventually([&] {
      const uint32_t tick = Tick();
      std::this_thread::sleep_for(50ms);
      return Tick() == tick;
    });
  }
  int Count(const char* call) { return static_cast<int>(shell.CallsOf(call).size()); }
  // The window's notices: "day" and "batch".
  std::vector<std::string> Notices() {
    std::vector<std::string> notices;
    for (const std::string& call : shell.Calls()) {
      if (call == "ClockDayEnded") notices.push_back("day");
      if (call == "ClockBatchEnded") notices.push_back("batch");
    }
    return notices;
  }
  std::vector<std::string> Saves() {
    const std::lock_guard<std::mutex> hold(savesLock_);
    return saves_;
  }

  RecordingGameShellPort shell;
  CWorld world;
  ClockSettings settings;
  HookedSteps steps;
  platform::ManualResetEvent quit;

 private:
  void RecordSaves(GameClock& clock) {
    clock.saveGame = [this](CWorld&, const std::string& name) {
      const std::lock_guard<std::mutex> hold(savesLock_);
      saves_.push_back(name);
      return kResultOk;
    };
  }

  std::unique_ptr<ThreadClockMachine> machine_;
  std::unique_ptr<GameClock> clock_;
  std::thread thread_;
  std::atomic<int> exitCode_{-1};
  std::mutex savesLock_;
  std::vector<std::string> saves_;
};

TEST(SimulationThread, ParksUntilTheGameRunsThenTellsTheWindowOfEachDayAndBatchAndSaves) {
  ClockSession session;
  session.world.gameState.daysPerBatch = 2;
  session.settings.autosaveTurns = 2;
  session.settings.playerName = "Mira";
  const uint32_t start = session.Tick();
  session.Start();
  EXPECT_TRUE(session.StandsAt(start)) << "paused: no tick runs";

  session.SetSpeed(kUnpaced);
  ASSERT_TRUE(Eventually([&] { return session.Count("ClockBatchEnded") >= 4; }));
  session.SetSpeed(0);
  ASSERT_TRUE(session.ComesToRest());
  const int exit = session.Stop();
  EXPECT_TRUE(exit == static_cast<int>(ClockExit::kQuitWaitingInTick) || exit == kSimulationThreadQuit) << exit;

  const std::vector<std::string> notices = session.Notices();
  ASSERT_GE(notices.size(), 12u);
  for (size_t i = 0; i < notices.size(); ++i) EXPECT_EQ(notices[i], i % 3 == 2 ? "batch" : "day") << i;
  const std::vector<std::string> saves = session.Saves();
  ASSERT_GE(saves.size(), 2u);
  for (size_t i = 0; i < saves.size(); ++i)
    EXPECT_EQ(saves[i], i % 2 == 0 ? "Autosave-Mira-1" : "Autosave-Mira-2") << "after batch " << 2 * (i + 1);
}

TEST(SimulationThread, APauseMidDayStopsAtTheNextTickAndTheDayGoesOnFromThere) {
  ClockSession session;
  const uint32_t start = session.Tick();
  session.PauseDuringTick(start + 100);
  session.SetSpeed(kUnpaced);
  session.Start();
  ASSERT_TRUE(session.StandsAt(start + 101)) << "the tick in progress completes, then the clock waits";
  EXPECT_EQ(session.TicksLeft(), kTicksPerDay - 101);
  EXPECT_EQ(session.Count("ClockDayEnded"), 0);

  session.steps.onStep = nullptr;  // set before the clock runs again: the gate orders the two
  session.SetSpeed(kUnpaced);
  ASSERT_TRUE(Eventually([&] { return session.Count("ClockDayEnded") >= 1; }));

  // 20 ticks a second: each tick takes its 50 ms, less at most the 4 ms not worth a pause.
  session.SetSpeed(20);
  const auto slowStart = std::chrono::steady_clock::now();
  const uint32_t slowFrom = session.Tick();
  std::this_thread::sleep_for(500ms);
  const uint32_t slowTicks = session.Tick() - slowFrom;
  const auto elapsedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - slowStart).count();
  EXPECT_LE(slowTicks, static_cast<uint32_t>(elapsedMs / 45 + 3)) << "in " << elapsedMs << " ms, with the fast tick "
                                                                  << "that saw the change and the one in progress";
  ASSERT_TRUE(Eventually([&] { return session.Tick() > slowFrom + 1; }));
  // Asked during a tick's pause (or, rarely, between its quit test and its wait for the peers).
  const int exit = session.Stop();
  EXPECT_TRUE(exit == static_cast<int>(ClockExit::kQuitInTick) ||
              exit == static_cast<int>(ClockExit::kQuitWaitingInTick))
      << exit;
}

TEST(SimulationThread, AskedToEndItReturnsFromEveryWait) {
  const struct {
    const char* name;
    int32_t speed;
    bool pausedInTick;
    bool peersLag;
    int exitCode;
    int orExitCode;  // the one that may also come, where the request can fall between two waits
  } cases[] = {
      {"parked between batches", 0, false, false, kSimulationThreadQuit, kSimulationThreadQuit},
      {"paused inside a tick", kUnpaced, true, false, static_cast<int>(ClockExit::kQuitWaitingInTick),
       static_cast<int>(ClockExit::kQuitWaitingInTick)},
      {"waiting for the peers", kUnpaced, false, true, static_cast<int>(ClockExit::kQuitWaitingInTick),
       static_cast<int>(ClockExit::kQuitWaitingInTick)},
      // Rarely the request comes between the tick's quit test and its wait for the peers.
      {"in a tick's pause at one tick a second", 1, false, false, static_cast<int>(ClockExit::kQuitInTick),
       static_cast<int>(ClockExit::kQuitWaitingInTick)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClockSession session;
    const uint32_t start = session.Tick();
    if (c.pausedInTick) session.PauseDuringTick(start + 5);
    if (c.peersLag) session.shell.SetLagAnswers(std::deque<bool>(1u << 24, false));
    session.SetSpeed(c.speed);
    session.Start();
    if (c.pausedInTick) {
      ASSERT_TRUE(session.StandsAt(start + 6));
    }
    if (c.peersLag) {
      ASSERT_TRUE(Eventually([&] { return session.Count("PeersWithinLag") > 200; }));
    }
    if (c.speed == 1) {
      ASSERT_TRUE(Eventually([&] { return session.Tick() > start; }));
    }
    if (c.speed == 0) {
      EXPECT_TRUE(session.StandsAt(start));
    }
    const int exit = session.Stop();
    EXPECT_TRUE(exit == c.exitCode || exit == c.orExitCode) << exit;
  }
}

TEST(SimulationThread, ADayOnTheThreadLeavesTheWorldAsADayByCalls) {
  // Both pause at the end of their first batch of one day.
  const auto pauseAfterBatch = [](ClockSession& session) {
    session.steps.onStep = [&session](CWorld&, ClockStep step) {
      if (step == ClockStep::kDailyStateLog) session.SetSpeed(0);
    };
    session.SetSpeed(kUnpaced);
  };
  ClockSession onThread;
  pauseAfterBatch(onThread);
  onThread.Start();
  ASSERT_TRUE(Eventually([&] { return onThread.Count("ClockBatchEnded") == 1; }));
  EXPECT_EQ(onThread.Stop(), kSimulationThreadQuit);

  ClockSession byCalls;
  pauseAfterBatch(byCalls);
  byCalls.settings.pacing = false;
  {
    const ScopedGameFloatMode floatMode;
    ManualClockMachine manual;
    GameClock clock = byCalls.ClockByCalls(manual);
    ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  }
  EXPECT_EQ(onThread.Tick(), byCalls.Tick());
  EXPECT_EQ(FirstDifference(BuildWorldDigest(onThread.world), BuildWorldDigest(byCalls.world)), "");
}

}  // namespace simulation_thread_test
