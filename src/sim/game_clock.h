#pragma once
// The game clock: days of 1,440 minute ticks over the world, run by plain calls. Each minute tick
// applies the game commands due by now, then under the simulation lock runs the unit tick, the hex
// sweep, the scheduled actions and the staggered region steps, advances the counters, reports the
// tick to the peers, waits while the game is paused or the peers lag, and holds the tick to the game
// speed. Each day ends with the change of date and the end of day; each batch of days starts with
// the daily accumulators and ends with the after-batch step and the automatic save's countdown.
//
// What the clock asks of the machine (time, pauses, the thread's waits) is its ClockMachine; what it
// asks of the shell (the window's notices, the peers) goes through the world's port; the world work
// of each step is its ClockSteps. The simulation thread (sim/simulation_thread.h) only adds the wait
// between batches; a test or a benchmark steps ticks and days by calls on a machine that never
// blocks.
//
// Simulation thread (or, while no such thread runs, the thread that steps the world); the game's
// floating-point mode must be set on it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/result_codes.h"
#include "sim/clock_settings.h"

class CWorld;
class ClockMachine;
class ClockSteps;

// How a run of the clock ended: done, or asked to end (the thread's exit codes: 11 inside a tick,
// 12 while waiting for the peers or for the game to run again).
enum class ClockExit : int { kDone = 0, kQuitInTick = 11, kQuitWaitingInTick = 12 };

// Where the time of a run went, for the benchmark (nanoseconds of a steady clock).
struct ClockPhaseTimes {
  uint64_t commandDrainNs = 0;
  uint64_t unitTickNs = 0;
  uint64_t sweepNs = 0;
  uint64_t endOfDayNs = 0;  // the end of day and the after-batch step
  uint64_t sweepVisits = 0;
};

class GameClock {
 public:
  GameClock(CWorld& world, ClockMachine& machine, const ClockSettings& settings, ClockSteps& steps);

  // One wake of the simulation thread: the daily accumulators, the world's days per batch, the
  // after-batch step; then the window is told (code 1).
  ClockExit RunBatch();
  // `days` whole days, then the automatic save's countdown.
  ClockExit RunDays(uint32_t days);
  // The minute ticks left in the current day.
  ClockExit RunDayTicks();
  // One minute tick; nothing when no tick is left in the day.
  ClockExit RunMinuteTick();
  // After the day's ticks: the next date, a fresh day's ticks and slot, the end of day; then the
  // window is told (code 2).
  void FinishDay();
  void ResetDailyAccumulators();
  void EndOfDay();
  void AfterDayBatch();

  // Writes the automatic saves (the world's saved-game writer under the name, by default).
  std::function<ResultCode(CWorld& world, const std::string& name)> saveGame;
  // Measures the phases into `times` while it is set.
  void MeasurePhases(ClockPhaseTimes* times) { phaseTimes_ = times; }
  int32_t autosaveCountdown() const { return autosaveCountdown_; }

 private:
  bool WaitForPeers(uint32_t tick);
  void EndTimedTurn();
  void AutomaticSave();

  CWorld& world_;
  ClockMachine& machine_;
  ClockSettings settings_;
  ClockSteps& steps_;
  ClockPhaseTimes* phaseTimes_ = nullptr;
  int regionStep_ = 0;      // the staggered region steps' count in the current slot
  uint32_t peerWaits_ = 0;  // the peer waits since the last pause in them
  int32_t autosaveCountdown_;
};
