#include "sim/game_clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>

#include "data/game_options.h"
#include "platform/debug_trace.h"
#include "regions/command_drain.h"
#include "regions/sync_checksums.h"
#include "sim/clock_machine.h"
#include "sim/clock_pacing.h"
#include "sim/clock_steps.h"
#include "sim/end_of_day.h"
#include "sim/game_files.h"
#include "sim/hex_sweep.h"
#include "world/command_clock.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

constexpr uint32_t kRegionStepEvery = 5;           // ticks between two staggered region steps
constexpr uint32_t kPeerWaitsBetweenPauses = 120;  // "SysSleepSkipDef" 0
// A wait for the peers this long shows on screen whom it waits for.
constexpr uint64_t kPeerWaitShownAfterMs = 1000;
constexpr uint32_t kTimedTurns = 1;
constexpr int kTurnOverSound = 20;

// The clock's words that other threads read while it runs (the screens show the date and the time
// of day) are stored whole.
template <typename T>
void Publish(T& field, T value) {
  std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}

// Adds the nanoseconds of its lifetime to a phase's total, when phases are measured.
class PhaseTimer {
 public:
  explicit PhaseTimer(uint64_t* total) : total_(total) {
    if (total_ != nullptr) start_ = std::chrono::steady_clock::now();
  }
  ~PhaseTimer() {
    if (total_ != nullptr)
      *total_ += static_cast<uint64_t>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count());
  }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  uint64_t* total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

GameClock::GameClock(CWorld& world, ClockMachine& machine, const ClockSettings& settings, ClockSteps& steps)
    : saveGame([](CWorld& w, const std::string& name) { return SaveGameAs(w, name.c_str(), true); }),
      world_(world),
      machine_(machine),
      settings_(settings),
      steps_(steps),
      autosaveCountdown_(settings.autosaveTurns) {}

ClockExit GameClock::RunBatch() {
  ResetDailyAccumulators();
  const ClockExit exit = RunDays(world_.gameState.daysPerBatch);
  if (exit != ClockExit::kDone) return exit;
  AfterDayBatch();
  world_.Port().ClockBatchEnded();
  return ClockExit::kDone;
}

ClockExit GameClock::RunDays(uint32_t days) {
  for (uint32_t day = 0; day < days; ++day) {
    if (!settings_.skipTicks) {
      const ClockExit exit = RunDayTicks();
      if (exit != ClockExit::kDone) return exit;
    }
    FinishDay();
  }
  AutomaticSave();
  return ClockExit::kDone;
}

ClockExit GameClock::RunDayTicks() {
  regionStep_ = 0;
  peerWaits_ = 0;
  while (world_.gameState.ticksLeftInDay != 0) {
    const ClockExit exit = RunMinuteTick();
    if (exit != ClockExit::kDone) return exit;
  }
  return ClockExit::kDone;
}

ClockExit GameClock::RunMinuteTick() {
  CGameState& state = world_.gameState;
  const uint32_t left = state.ticksLeftInDay;
  if (left == 0) return ClockExit::kDone;
  const uint8_t slot = TimeOfDaySlot(left);
  if (slot != state.timeOfDaySlot) {
    Publish(state.timeOfDaySlot, slot);
    regionStep_ = 0;
  }
  const uint64_t tickStart = settings_.pacing ? machine_.NowMs() : 0;

  {
    const PhaseTimer timer(phaseTimes_ != nullptr ? &phaseTimes_->commandDrainNs : nullptr);
    DrainCommandQueue(world_);
  }
  {
    std::lock_guard<std::recursive_mutex> hold(world_.Lock(WorldLock::kSimulation));
    {
      const PhaseTimer timer(phaseTimes_ != nullptr ? &phaseTimes_->unitTickNs : nullptr);
      steps_.Run(world_, ClockStep::kUnitTick, nullptr, static_cast<int>(left), 0);
    }
    {
      const PhaseTimer timer(phaseTimes_ != nullptr ? &phaseTimes_->sweepNs : nullptr);
      const uint32_t visits = HexSweep(world_, SightBonus(world_)).Run(state.sweepStepsPerTick);
      if (phaseTimes_ != nullptr) phaseTimes_->sweepVisits += visits;
    }
    steps_.Run(world_, ClockStep::kScheduledActions, nullptr, 0, 0);
    if (slot != 0 && left % kRegionStepEvery == 0)
      steps_.Run(world_, ClockStep::kRegionsStep, nullptr, slot, regionStep_++);
  }

  const uint32_t tick = LoadCurrentTick(world_) + 1;
  StoreCurrentTick(world_, tick);
  Publish(state.ticksLeftInDay, left - 1);
  if (state.turnType == kTimedTurns && state.turnCountdown != 0) {
    Publish(state.turnCountdown, state.turnCountdown - 1);
    if (state.turnCountdown == 0) EndTimedTurn();
  }
  if (machine_.QuitRequested()) return ClockExit::kQuitInTick;

  if (tick % TickReportInterval(settings_.tickReportInterval, state.tickWindow) == 0)
    world_.Port().ReportTickToPeers(tick);
  if (!WaitForPeers(tick)) return ClockExit::kQuitWaitingInTick;
  if (settings_.pacing) {
    const bool unpaced =
        settings_.fastTurn && (LoadClockFlags(state.clockFlags) & clock_flags::kTopSpeedSinglePlayer) != 0;
    const uint32_t pause = PacingPauseMs(LoadGameSpeed(state), tickStart, machine_.NowMs(), unpaced);
    if (pause != 0) machine_.Sleep(pause);
  }
  return ClockExit::kDone;
}

// Parks while the game is paused, and waits until no peer lags too far behind; with pacing, a
// machine that has peers pauses once every so many waits so that waiting for slow peers leaves them
// the processor. A single-player game has no one to wait for: pausing there only held the top speed
// to some 16 days a second. A wait that lasts shows whom it waits for until it ends.
bool GameClock::WaitForPeers(uint32_t tick) {
  uint32_t pause = settings_.peerWaitSleepMs;
  const uint32_t waitsBetweenPauses =
      settings_.peerWaitSleepSkip != 0 ? settings_.peerWaitSleepSkip : kPeerWaitsBetweenPauses;
  std::optional<uint64_t> waitingSince;
  bool shown = false;
  const auto done = [&](bool result) {
    if (shown) world_.Port().ShowPeerWait(false);
    return result;
  };
  const bool peers = world_.Net().multiplayer;
  while (true) {
    if (settings_.pacing && peers && ++peerWaits_ > waitsBetweenPauses) {
      machine_.Sleep(pause);
      pause = 0;
      peerWaits_ = 0;
    }
    if (!machine_.WaitUntilRunning()) return done(false);
    if (world_.Port().PeersWithinLag(tick, world_.gameState.tickWindow)) return done(true);
    const uint64_t now = machine_.NowMs();
    if (!waitingSince) {
      waitingSince = now;
    } else if (!shown && now - *waitingSince >= kPeerWaitShownAfterMs) {
      world_.Port().ShowPeerWait(true);
      shown = true;
    }
  }
}

// The timed turn is over: the game pauses at the speed's level, kept to resume the next turn.
void GameClock::EndTimedTurn() {
  CGameState& state = world_.gameState;
  StoreClockWord(state.resumeLevel, static_cast<uint8_t>(GetSpeedLevel(state, Options())));
  SetGameSpeed(world_, 0, true);
  ClearClockFlags(state.clockFlags, clock_flags::kTimedTurnRunning);
  world_.Port().PlayInterfaceSound(kTurnOverSound, false);
}

void GameClock::FinishDay() {
  CGameState& state = world_.gameState;
  Publish(state.currentDay, state.currentDay + 1);
  ToggleClockFlags(state.clockFlags, clock_flags::kDayParity);
  Publish(state.ticksLeftInDay, kTicksPerDay);
  Publish(state.timeOfDaySlot, uint8_t{0});
  EndOfDay();
  // Every machine of a multiplayer game tells the others what its world holds as the day ends.
  PostSyncChecksums(world_);
  world_.Port().ClockDayEnded();
}

void GameClock::ResetDailyAccumulators() { ::ResetDailyAccumulators(world_, steps_); }

void GameClock::EndOfDay() {
  const PhaseTimer timer(phaseTimes_ != nullptr ? &phaseTimes_->endOfDayNs : nullptr);
  ::EndOfDay(world_, steps_);
}

void GameClock::AfterDayBatch() {
  const PhaseTimer timer(phaseTimes_ != nullptr ? &phaseTimes_->endOfDayNs : nullptr);
  ::AfterDayBatch(world_, steps_, settings_.fullDailyLog);
}

// Every "autosaveturns" batches: "%s-%s-%u" (prefix, player, 1 or 2 by turns) in single player,
// "MPAUTOSAVE-%u" (the session's random number plus the tick, alike on every machine) in a
// multiplayer game, where with "nomplayautosave" only the host saves.
void GameClock::AutomaticSave() {
  if (settings_.autosaveTurns <= 0) return;
  if (--autosaveCountdown_ > 0) return;
  CGameState& state = world_.gameState;
  char name[160];
  if (world_.Net().multiplayer) {
    if (settings_.noMultiplayerAutosave && !world_.Net().isHost) return;
    std::snprintf(name, sizeof name, "MPAUTOSAVE-%u", world_.sessionSettings.sessionRandom + LoadCurrentTick(world_));
  } else {
    const bool second = (LoadClockFlags(state.clockFlags) & clock_flags::kSecondAutosaveName) != 0;
    std::snprintf(name, sizeof name, "%s-%s-%u", settings_.autosavePrefix.c_str(), settings_.playerName.c_str(),
                  second ? 2u : 1u);
  }
  const ResultCode result = saveGame(world_, name);
  if (result < 0) DebugTrace("The automatic save \"%s\" failed (%d); the next comes as planned\n", name, result);
  ToggleClockFlags(state.clockFlags, clock_flags::kSecondAutosaveName);
  autosaveCountdown_ = settings_.autosaveTurns;
}
