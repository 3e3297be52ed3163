// The clock's time: the slot of the day, the tick reports' period, the pause that holds a tick to
// the game speed (signed and 64-bit: a late tick never waits), and the wait for the peers, on a
// manual machine.
#include "sim/clock_pacing.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/recording_game_shell_port.h"
#include "world/world.h"

namespace clock_pacing_test {

TEST(ClockTime, TheSlotOfTheDayChangesEvery120Ticks) {
  const struct {
    uint32_t ticksLeft;
    uint8_t slot;
  } cases[] = {{1440, 0}, {1321, 0}, {1320, 1}, {1201, 1}, {1200, 2}, {121, 10}, {120, 11}, {1, 11}};
  for (const auto& c : cases) EXPECT_EQ(TimeOfDaySlot(c.ticksLeft), c.slot) << c.ticksLeft;
}

TEST(ClockTime, TickReportsComeAtLeastOnceInTheTickWindowLessTwo) {
  const struct {
    uint32_t setting;
    uint32_t window;
    uint32_t interval;
  } cases[] = {{15, 25, 15}, {23, 25, 23}, {24, 25, 23}, {25, 25, 23}, {100, 25, 23},
               {0, 25, 1},   {5, 3, 1},    {5, 2, 1},    {5, 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(TickReportInterval(c.setting, c.window), c.interval) << c.setting << " in a window of " << c.window;
}

TEST(ClockTime, ThePauseIsWhatIsLeftOfTheTickAndNeverWrapsForALateTick) {
  const struct {
    int32_t speed;
    uint64_t start;
    uint64_t now;
    bool unpaced;
    uint32_t pause;
  } cases[] = {
      {10, 1000, 1097, false, 0},  // 3 ms left: not worth a pause
      {10, 1000, 1095, false, 5},
      {10, 1000, 1050, false, 50},
      {10, 1000, 2500, false, 0},     // late: no pause (unsigned, it wrapped to the longest)
      {10, 5000, 1000, false, 1000},  // a clock read before the tick's start: at most 1,000 ms
      {1, 1000, 1000, false, 1000},
      {0, 1000, 1000, false, 0},  // paused
      {-5, 1000, 1000, false, 0},
      {10, 1000, 1000, true, 0},  // top speed with "fastturn"
      {2000, 1000, 1000, false, 0},
      {10, 0xFFFFFFF0ull, 0x100000010ull, false, 68},  // across the 32-bit wrap of a tick count
  };
  for (const auto& c : cases)
    EXPECT_EQ(PacingPauseMs(c.speed, c.start, c.now, c.unpaced), c.pause)
        << "speed " << c.speed << " from " << c.start << " at " << c.now;
}

class ClockOnAManualMachine : public ::testing::Test {
 protected:
  ClockOnAManualMachine() {
    world.Reset();
    world.SetPort(&shell);
    world.gameState.ticksLeftInDay = kTicksPerDay;
    world.gameState.tickWindow = 25;
    settings.peerWaitSleepSkip = 1000000;  // no pause in the peer wait unless a case asks for one
  }

  // The pauses of one tick at `speed` whose work takes `workMs`.
  std::vector<uint32_t> PausesOfOneTick(int32_t speed, uint64_t workMs, bool fastTurn, bool topSpeed) {
    world.gameState.gameSpeed = speed;
    world.gameState.clockFlags = topSpeed ? clock_flags::kTopSpeedSinglePlayer : 0;
    settings.fastTurn = fastTurn;
    ManualClockMachine machine;
    machine.msPerReading = workMs;
    GameClock clock(world, machine, settings, ProgramClockSteps());
    EXPECT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
    return machine.pauses;
  }

  RecordingGameShellPort shell;
  CWorld world;
  ClockSettings settings;
};

TEST_F(ClockOnAManualMachine, EachTickIsHeldToTheGameSpeed) {
  const struct {
    int32_t speed;
    uint64_t workMs;
    bool fastTurn;
    bool topSpeed;
    std::vector<uint32_t> pauses;
  } cases[] = {
      {10, 97, false, false, {}},                                  // 100 ms a tick, 97 taken: 3 left, no pause
      {10, 50, false, false, {50}}, {10, 1500, false, false, {}},  // late: on at once
      {1, 0, false, false, {1000}}, {10, 0, true, true, {}},       // top speed in single player with "fastturn"
      {10, 0, true, false, {100}},                                 // "fastturn" alone paces
      {10, 0, false, true, {100}},                                 // so does the top speed without it
  };
  for (const auto& c : cases)
    EXPECT_EQ(PausesOfOneTick(c.speed, c.workMs, c.fastTurn, c.topSpeed), c.pauses)
        << "speed " << c.speed << ", " << c.workMs << " ms of work";
}

TEST_F(ClockOnAManualMachine, ATickWaitsForThePeersAndPausesOnlyOnceInSoManyWaits) {
  world.gameState.gameSpeed = 2000;  // no pacing pause
  world.Net().multiplayer = true;
  settings.peerWaitSleepMs = 5;
  settings.peerWaitSleepSkip = 2;
  const struct {
    std::deque<bool> lagAnswers;  // of the first tick; later ticks find the peers within the lag
    int ticks;
    int lagTests;
    std::vector<uint32_t> pauses;
  } cases[] = {
      {{}, 2, 2, {}},
      {{}, 3, 3, {5}},                                                   // the third wait of the day pauses
      {{false, false, false, true}, 1, 4, {5}},                          // waits 1, 2, then a pause before the third
      {{false, false, false, false, false, false, true}, 1, 7, {5, 0}},  // then only yields
  };
  for (const auto& c : cases) {
    shell.Clear();
    shell.SetLagAnswers(c.lagAnswers);
    world.gameState.ticksLeftInDay = kTicksPerDay;
    ManualClockMachine machine;
    GameClock clock(world, machine, settings, ProgramClockSteps());
    for (int t = 0; t < c.ticks; ++t) ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
    EXPECT_EQ(static_cast<int>(shell.CallsOf("PeersWithinLag").size()), c.lagTests) << c.lagAnswers.size();
    EXPECT_EQ(machine.pauses, c.pauses) << c.lagAnswers.size();
  }
}

// A wait of a second or more shows whom it waits for, and the end of the wait takes that away; a
// shorter one shows nothing.
TEST_F(ClockOnAManualMachine, ALongWaitForThePeersIsShownUntilItEnds) {
  settings.pacing = false;
  const struct {
    int lagging;  // answers "behind" before the peers catch up
    std::vector<std::string> shown;
  } cases[] = {
      {0, {}},
      {3, {}},  // 600 ms
      {7, {"ShowPeerWait(1)", "ShowPeerWait(0)"}},
  };
  for (const auto& c : cases) {
    shell.Clear();
    std::deque<bool> answers(static_cast<size_t>(c.lagging), false);
    answers.push_back(true);
    shell.SetLagAnswers(answers);
    ManualClockMachine machine;
    machine.msPerReading = 300;
    GameClock clock(world, machine, settings, ProgramClockSteps());
    ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
    EXPECT_EQ(shell.CallsOf("ShowPeerWait"), c.shown) << c.lagging;
  }
}

// Alone, a machine has no peers to leave the processor to: its top speed is not held up by pauses.
TEST_F(ClockOnAManualMachine, ASinglePlayerGameNeverPausesInThePeerWait) {
  world.gameState.gameSpeed = 2000;
  settings.peerWaitSleepMs = 5;
  settings.peerWaitSleepSkip = 2;
  ManualClockMachine machine;
  GameClock clock(world, machine, settings, ProgramClockSteps());
  for (int t = 0; t < 10; ++t) ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
  EXPECT_TRUE(machine.pauses.empty());
}

TEST_F(ClockOnAManualMachine, AReportPeriodBeyondTheWindowIsHeldToTheWindowLessTwo) {
  settings.pacing = false;
  settings.tickReportInterval = 40;  // a report every 40 ticks would hold up peers 23 ticks behind
  ManualClockMachine machine;
  GameClock clock(world, machine, settings, ProgramClockSteps());
  for (int t = 0; t < 46; ++t) ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
  EXPECT_EQ(shell.CallsOf("ReportTickToPeers"),
            (std::vector<std::string>{"ReportTickToPeers(23)", "ReportTickToPeers(46)"}));
}

}  // namespace clock_pacing_test
