#pragma once
// The world work the clock calls, step by step, in its fixed order: the steps of each minute tick
// (after the due commands), of the end of the day and of the end of a batch. The clock and the end
// of day name each step here and leave its work to a ClockSteps: the program's runs the real step,
// and does nothing where the step's subsystem is not built yet (the seams below); a test records the
// calls to check the order.
//
// The unit tick runs the unit tick scheduler with the turns given (idle turns by default: the units'
// behaviours are not built yet).
#include "sim/unit_tick.h"

class CWorld;
class CRegion;

enum class ClockStep {
  // Each minute tick, under the simulation lock, after the due commands (the sweep is the clock's own).
  kUnitTick,          // a = the ticks left in the day
  kScheduledActions,  // the scenario's actions due at this tick
  kRegionsStep,       // a = the time-of-day slot (the phase), b = the call of the slot
  // The end of the day (region steps name their region).
  kResetDailyTables,
  kCheckDailyEvents,
  kSnapshotPreviousDay,
  kResetDailyFields,
  kDailyMapPass,
  kMilitaryDay,       // the military ratings and the day's building of units
  kCheckElimination,
  kDailyTotals,       // first-day reserve, the neutral regions' readiness bounds, population sums
  kUpdateProductRows,
  kUpdateProductDemand,
  kUpdateStocks,
  kServiceLoans,
  kUpdateWorldMarket,
  kUpdateWorldTension,
  kNeutralRegionDay,
  kUpdateProductNews,
  kUpdateEconomyRates,
  kUpdateMilitaryCosts,
  kUpdateResearchAndProjects,
  kUpdateGrowthAndCredit,
  kCommitDay,
  kCheckPoliticalChange,
  kUpdateAlliancesAndWars,
  // At each wake of the clock (before the days) and after each batch of days.
  kResetDailyAccumulators,
  kPublishDailyAccumulators,
  kUpdateSocialCostRates,
  kUpdateMilitaryCostScale,  // a = 1 for the confirmed copy, 0 for the working copy
  kComputeEconomyTotals,     // a as above
  kDailyStateLog,            // a = 1 for the full breakdown on every batch ("outlogdef")
};

// The step's name as the recordings show it ("CheckDailyEvents").
const char* ClockStepName(ClockStep step);

class ClockSteps {
 public:
  ClockSteps() = default;
  // Steps whose unit tick dispatches to `unitTurns`.
  explicit ClockSteps(UnitTurns& unitTurns) : unitTurns_(&unitTurns) {}
  ClockSteps(const ClockSteps&) = delete;
  ClockSteps& operator=(const ClockSteps&) = delete;
  virtual ~ClockSteps() = default;
  // Runs one step on the world, for `region` where the step is a region's.
  virtual void Run(CWorld& world, ClockStep step, CRegion* region, int a, int b);

 private:
  ProgramUnitTurns programTurns_;
  UnitTurns* unitTurns_ = &programTurns_;
};

// The program's steps (stateless, any thread).
ClockSteps& ProgramClockSteps();
