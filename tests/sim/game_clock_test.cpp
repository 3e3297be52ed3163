// Days of the clock stepped by calls on the sample world, with no thread, pause or window: the due
// commands first in each tick, the staggered region steps, the tick reports, the change of day, the
// batches and what the window hears of them, the automatic saves, timed turns and the ways out when
// the clock is asked to end.
#include "sim/game_clock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clock_world.h"
#include "data/game_options.h"
#include "sim/clock_steps.h"
#include "support/manual_clock_machine.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace game_clock_test {

// The real steps, with the tick's seams recorded: at each unit tick the current tick and region 1's
// confirmed religion state (which the commands of these tests set); each region step's slot and
// step.
class TickRecorder : public ClockSteps {
 public:
  // Records before it hands the step on to the real one, so the religion state noted for a unit
  // tick is the state in which that unit tick starts. Whatever changed it must have run earlier in
  // the tick, which is how the command order becomes visible.
  void Run(CWorld& world, ClockStep step, CRegion* region, int a, int b) override {
    if (step == ClockStep::kUnitTick)
      unitTicks.push_back({LoadCurrentTick(world), world.PlayerRegion(1)->confirmed.religionState});
    // For a regions step a is the slot and b the step within it. Appending keeps order and
    // repeats, so a test that compares the whole vector also catches a step run twice or out of
    // turn.
    if (step == ClockStep::kRegionsStep) regionSteps[a].push_back(b);
    if (step == ClockStep::kResetDailyTables) ++daysEnded;
    ClockSteps::Run(world, step, region, a, b);
  }

  struct UnitTick {
    uint32_t tick;
    uint8_t religionState;
  };
  std::vector<UnitTick> unitTicks;
  std::map<int, std::vector<int>> regionSteps;  // by slot
  int daysEnded = 0;                            // end-of-day runs, by their first step
};

class ClockDay : public ::testing::Test {
 protected:
  ClockDay() {
    BuildClockWorld(world);
    world.SetPort(&shell);
    settings.pacing = false;
  }

  // The tests set their switches before calling this, so it does not matter to them whether the
  // clock copies the settings or refers to them.
  GameClock MakeClock() { return GameClock(world, machine, settings, steps); }

  // The window's notices so far: "day" and "batch".
  std::vector<std::string> Notices() const {
    // Keeps the order of the recorded calls and drops the rest, such as the tick reports to the
    // peers, so a test can check that the days are told before their batch.
    std::vector<std::string> notices;
    for (const std::string& call : shell.Calls()) {
      if (call == "ClockDayEnded") notices.push_back("day");
      if (call == "ClockBatchEnded") notices.push_back("batch");
    }
    return notices;
  }

  // Members are destroyed in reverse order, so the shell outlives the world that was given its
  // address, and the float mode is set before the world is built and put back after it is gone.
  ScopedGameFloatMode floatMode;
  RecordingGameShellPort shell;
  CWorld world;
  ClockSettings settings;
  ManualClockMachine machine;
  TickRecorder steps;
};

// Gives the command away to the queue. The assertion needs a void function, and a failure returns
// from this helper alone, not from the test that called it.
void PostReligionState(CWorld& world, int value) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, command_code::kSetReligionState);
  command->rec.arg1 = value;
  ASSERT_TRUE(CGameCommand::Post(world, std::move(command), false));
}

TEST_F(ClockDay, CommandsDueAtATickRunBeforeAnythingElseOfThatTickInQueueOrder) {
  GameClock clock = MakeClock();
  // A posted command waits for the tick window: posted at tick 100 with a window of 25, for
  // example, it falls due at tick 125.
  const uint32_t due = LoadCurrentTick(world) + world.gameState.tickWindow;
  PostReligionState(world, 7);
  // Both commands fall due at the same tick, so the value that remains tells their order: 9 if
  // they ran as queued, 7 if reversed.
  PostReligionState(world, 9);
  while (LoadCurrentTick(world) <= due) ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
  // The size must be checked first, because with fewer than two entries the unsigned size() - 2
  // below would wrap round. The loop stops once the counter is past the due tick, so the last
  // entry is the due tick and the one before it is the last tick without the commands.
  ASSERT_GE(steps.unitTicks.size(), 2u);
  const TickRecorder::UnitTick before = steps.unitTicks[steps.unitTicks.size() - 2];
  const TickRecorder::UnitTick at = steps.unitTicks.back();
  EXPECT_EQ(before.tick, due - 1);
  EXPECT_EQ(before.religionState, 0);
  EXPECT_EQ(at.tick, due);
  EXPECT_EQ(at.religionState, 9) << "both ran, the second last, before the unit tick of their tick";
}

TEST_F(ClockDay, ADayIs1440TicksWithRegionSteps24TimesInEachSlotButTheFirst) {
  GameClock clock = MakeClock();
  // A copy, since the clock changes the block in place; the later look at it can be a reference.
  const CGameState before = world.gameState;
  ASSERT_EQ(clock.RunDays(1), ClockExit::kDone);
  const CGameState& after = world.gameState;
  EXPECT_EQ(after.currentTick, before.currentTick + kTicksPerDay);
  EXPECT_EQ(after.currentDay, before.currentDay + 1);
  EXPECT_EQ(after.ticksLeftInDay, kTicksPerDay);
  EXPECT_EQ(after.timeOfDaySlot, 0);
  // Flipping with 1 assumes that the parity flag is the lowest bit: a day that began with 0 must
  // end with 1, and the reverse.
  EXPECT_EQ(after.clockFlags & clock_flags::kDayParity, (before.clockFlags & clock_flags::kDayParity) ^ 1u);
  EXPECT_EQ(steps.unitTicks.size(), kTicksPerDay);
  EXPECT_EQ(steps.daysEnded, 1);
  // Asked with contains, because indexing the map would itself create the slot.
  EXPECT_FALSE(steps.regionSteps.contains(0));
  for (int slot = 1; slot <= 11; ++slot) {
    // The steps 0 to 23 must come in rising order in each of the 11 slots, which makes 264 region
    // steps in the day, one for every 60 ticks in a slot.
    std::vector<int> expected(24);
    for (int k = 0; k < 24; ++k) expected[static_cast<size_t>(k)] = k;
    EXPECT_EQ(steps.regionSteps[slot], expected) << "slot " << slot;
  }
  EXPECT_EQ(Notices(), std::vector<std::string>{"day"});
}

TEST_F(ClockDay, EveryFifteenthTickIsReportedToThePeers) {
  GameClock clock = MakeClock();
  const uint32_t first = LoadCurrentTick(world);
  ASSERT_EQ(clock.RunDayTicks(), ClockExit::kDone);
  std::vector<std::string> expected;
  // The number reported is the counter after it has moved on, hence first + 1 to first + 1440.
  // From a first tick of 100 the reports would be 105, 120 and so on; any 1,440 ticks in a row
  // hold 96 of them. The lag of the peers, in contrast, is asked about once a tick.
  for (uint32_t tick = first + 1; tick <= first + kTicksPerDay; ++tick)
    if (tick % 15 == 0) expected.push_back("ReportTickToPeers(" + std::to_string(tick) + ")");
  EXPECT_EQ(shell.CallsOf("ReportTickToPeers"), expected);
  EXPECT_EQ(shell.CallsOf("PeersWithinLag").size(), kTicksPerDay);
}

TEST_F(ClockDay, ABatchTellsTheWindowOfEachDayAndThenOfTheBatch) {
  world.gameState.daysPerBatch = 3;
  const uint32_t batches = world.gameState.batchCounter;
  GameClock clock = MakeClock();
  ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"day", "day", "day", "batch"}));
  // The counter goes up once for the batch, not once for each of its three days.
  EXPECT_EQ(world.gameState.batchCounter, batches + 1);
  EXPECT_EQ(steps.daysEnded, 3);
}

TEST_F(ClockDay, WithTheSkipTicksSwitchADayEndsWithoutItsTicks) {
  settings.skipTicks = true;
  const CGameState before = world.gameState;
  GameClock clock = MakeClock();
  ASSERT_EQ(clock.RunDays(1), ClockExit::kDone);
  // The tick counter stands still while the day still moves on, so the end of the day does not
  // depend on the counter reaching a certain value.
  EXPECT_EQ(world.gameState.currentTick, before.currentTick);
  EXPECT_EQ(world.gameState.currentDay, before.currentDay + 1);
  EXPECT_TRUE(steps.unitTicks.empty());
  EXPECT_EQ(steps.daysEnded, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"day"});
}

TEST_F(ClockDay, AutomaticSavesComeEverySoManyBatchesUnderTheirNames) {
  settings.skipTicks = true;  // the days' ticks change nothing here
  settings.playerName = "Mira";
  const struct {
    const char* name;
    int32_t every;
    // With hostOnly set, a multiplayer game that is not the host saves nothing, while the host
    // still saves every batch.
    bool multiplayer, host, hostOnly;
    int batches;
    std::vector<std::string> saves;  // "<batch>:<name>"
  } cases[] = {
      {"every second batch, two names by turns",
       2,
       false,
       false,
       false,
       6,
       {"2:Autosave-Mira-1", "4:Autosave-Mira-2", "6:Autosave-Mira-1"}},
      {"every batch", 1, false, false, false, 2, {"1:Autosave-Mira-1", "2:Autosave-Mira-2"}},
      {"every third", 3, false, false, false, 6, {"3:Autosave-Mira-1", "6:Autosave-Mira-2"}},
      {"never", 0, false, false, false, 3, {}},
      {"multiplayer: the session's number and the tick", 1, true, false, false, 1, {"1:MPAUTOSAVE-197"}},
      {"multiplayer, the host alone saves", 1, true, false, true, 3, {}},
      {"multiplayer, the host alone saves: the host", 1, true, true, true, 1, {"1:MPAUTOSAVE-197"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // World and clock are made anew for each case, so that neither the countdown to the next save
    // nor the turn of the two names carries over from the case before.
    BuildClockWorld(world);
    world.Net().multiplayer = c.multiplayer;
    world.Net().isHost = c.host;
    settings.autosaveTurns = c.every;
    settings.noMultiplayerAutosave = c.hostOnly;
    GameClock clock = MakeClock();
    std::vector<std::string> saves;
    int batch = 0;
    clock.saveGame = [&](CWorld&, const std::string& name) {
      saves.push_back(std::to_string(batch) + ":" + name);
      return kResultOk;
    };
    // Counts with the outer variable because the lambda reads it by reference; a counter declared
    // in the loop itself would leave every save labelled 0.
    for (batch = 1; batch <= c.batches; ++batch) ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
    EXPECT_EQ(saves, c.saves);
  }
  world.Net().multiplayer = world.Net().isHost = false;
}

TEST_F(ClockDay, AFailedAutomaticSaveIsTracedAndTheNextComesAsPlanned) {
  settings.skipTicks = true;
  settings.playerName = "Mira";
  settings.autosaveTurns = 2;
  GameClock clock = MakeClock();
  std::vector<std::string> saves;
  clock.saveGame = [&](CWorld&, const std::string& name) {
    saves.push_back(name);
    // The name is already in the list when this is tested, so a size of 1 means the first save,
    // and that one fails.
    return saves.size() == 1 ? kResultFail : kResultOk;
  };
  testing::internal::CaptureStderr();
  for (int batch = 1; batch <= 4; ++batch) ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  const std::string traced = testing::internal::GetCapturedStderr();
  EXPECT_NE(traced.find("Autosave-Mira-1\" failed"), std::string::npos) << traced;
  // With a save every 2 batches, the saves fall on batches 2 and 4. The failed one still uses up
  // its name, so the next is number 2 and not a second try at number 1.
  EXPECT_EQ(saves, (std::vector<std::string>{"Autosave-Mira-1", "Autosave-Mira-2"}));
  // Batch 4 has just saved, so the countdown is back at its full 2.
  EXPECT_EQ(clock.autosaveCountdown(), 2);
}

TEST_F(ClockDay, ATimedTurnPausesTheGameWhenItsTicksRunOut) {
  // The options are shared by the whole program, so they are copied here and put back at the end
  // for the tests that follow.
  const GameOptions saved = Options();
  Options().speedRateSlices = {0, 1, 2, 4, 8, 16, 32};
  CGameState& state = world.gameState;
  state.turnType = 1;
  state.turnCountdown = 3;
  state.clockFlags |= clock_flags::kTimedTurnRunning;
  // The speed goes in through the gate, so that the gate and the stored speed agree before the
  // first tick.
  world.clockGate.StoreSpeed(state, 8);
  GameClock clock = MakeClock();
  for (int t = 0; t < 2; ++t) ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
  EXPECT_EQ(LoadGameSpeed(state), 8);
  ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
  EXPECT_EQ(LoadGameSpeed(state), 0);
  // The level to resume at is the place of the old speed in the table above: 8 stands at index 4
  // of 0, 1, 2, 4, 8.
  EXPECT_EQ(state.resumeLevel, 4);
  EXPECT_EQ(state.clockFlags & clock_flags::kTimedTurnRunning, 0u);
  EXPECT_EQ(shell.CallsOf("PlayInterfaceSound"), std::vector<std::string>{"PlayInterfaceSound(20, 0)"});
  ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
  EXPECT_EQ(state.turnCountdown, 0u) << "no turn runs: the countdown stays at 0";
  Options() = saved;
}

// Asked to end inside a tick, the clock finishes the tick's work and returns its exit code.
class EndingMachine final : public ClockMachine {
 public:
  uint64_t NowMs() override { return 0; }
  void Sleep(uint32_t) override {}
  bool QuitRequested() override { return quitInTick; }
  // A false answer means that the wait was ended, not that the game runs. With quitInTick off,
  // this is the way out that the clock takes.
  bool WaitUntilRunning() override { return false; }
  bool quitInTick = false;
};

TEST_F(ClockDay, AskedToEndTheClockReturnsAfterTheTicksWork) {
  for (const bool inTick : {true, false}) {
    EndingMachine ending;
    ending.quitInTick = inTick;
    GameClock clock(world, ending, settings, steps);
    // Read anew in each pass, since the second pass goes on from the tick at which the first one
    // stopped.
    const uint32_t tick = LoadCurrentTick(world);
    EXPECT_EQ(clock.RunDays(1), inTick ? ClockExit::kQuitInTick : ClockExit::kQuitWaitingInTick);
    EXPECT_EQ(LoadCurrentTick(world), tick + 1) << "the tick that saw the request is complete";
  }
  EXPECT_TRUE(Notices().empty()) << "no day ended";
}

TEST(SessionStart, ABlockThatCannotRunIsRepairedAsAFreshWorldsWouldBe) {
  CWorld world;
  world.Reset();
  world.AllocateMap(100, 36, 0);  // 3,600 cells: 6 sweep steps a tick
  world.sessionSettings.tickWindow = 25;
  world.gameState.sweepRegister = 0;
  world.gameState.daysPerBatch = 0;
  world.gameState.gameSpeed = 5;  // read from a file, behind the gate's back
  ApplySessionSettingsToGameState(world);
  EXPECT_EQ(world.gameState.sweepRegister, 1u);
  EXPECT_EQ(world.gameState.sweepStepsPerTick, 6);
  EXPECT_EQ(world.gameState.daysPerBatch, 1u);
  EXPECT_EQ(world.gameState.tickWindow, 25u);
  EXPECT_TRUE(world.clockGate.IsOpen());

  // The second half uses values that can run. The 3 differs from the 6 that this map gives, so it
  // shows that usable values are kept and not worked out again.
  world.gameState.sweepRegister = 77;
  world.gameState.sweepStepsPerTick = 3;
  world.gameState.daysPerBatch = 2;
  ApplySessionSettingsToGameState(world);
  EXPECT_EQ(world.gameState.sweepRegister, 77u);
  EXPECT_EQ(world.gameState.sweepStepsPerTick, 3);
  EXPECT_EQ(world.gameState.daysPerBatch, 2u);
}

}  // namespace game_clock_test
