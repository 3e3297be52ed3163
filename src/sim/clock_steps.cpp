/*
 * Ties each ClockStep to the function that does its work and to its printable name. Run first
 * drops the economy steps when the world has no economy table, then dispatches with whichever of
 * region, a and b the step uses. The order belongs to the caller: Run keeps no record of the steps
 * already taken, so a step that reads another's results relies on being called after it.
 */
#include "sim/clock_steps.h"

#include <algorithm>

#include "regions/daily_map_pass.h"
#include "regions/military_day.h"
#include "regions/world_day_passes.h"
#include "sim/daily_state_log.h"
#include "sim/daily_tables_reset.h"
#include "sim/due_scheduled_actions.h"
#include "sim/regions_step.h"
#include "world/cheat_switches.h"
#include "world/world.h"

namespace {

constexpr int kSurrenderWin = 2;  // the outcomes of an elimination found at the end of a day
constexpr int kSurrenderLoss = 96;

// The steps of the regions' economy need the world economy table; a world without one (a bare map)
// skips them.
bool IsEconomyStep(ClockStep step) {
  // A step that is not listed runs on a bare map too, so a new step that needs world.economy has
  // to be added here. The unit tick, the scheduled actions, the military day and the state log are
  // among those that still run.
  switch (step) {
    case ClockStep::kSnapshotPreviousDay:
    case ClockStep::kDailyMapPass:
    case ClockStep::kCheckElimination:  // its survival test reads the day's map pass
    // Skipping this step also leaves the neutral readiness bounds untouched, since Run gathers
    // them in the same case.
    case ClockStep::kDailyTotals:
    case ClockStep::kUpdateProductRows:
    case ClockStep::kUpdateProductDemand:
    case ClockStep::kUpdateStocks:
    case ClockStep::kServiceLoans:
    case ClockStep::kUpdateWorldMarket:
    case ClockStep::kUpdateWorldTension:
    case ClockStep::kNeutralRegionDay:
    case ClockStep::kUpdateProductNews:
    case ClockStep::kUpdateEconomyRates:
    case ClockStep::kUpdateMilitaryCosts:
    case ClockStep::kUpdateResearchAndProjects:
    case ClockStep::kUpdateGrowthAndCredit:
    case ClockStep::kCommitDay:
    case ClockStep::kUpdateAlliancesAndWars:
    // Its counterpart kResetDailyAccumulators is not listed, so that one still runs without an
    // economy table.
    case ClockStep::kPublishDailyAccumulators:
    case ClockStep::kUpdateSocialCostRates:
    case ClockStep::kUpdateMilitaryCostScale:
    case ClockStep::kComputeEconomyTotals:
      return true;
    default:
      return false;
  }
}

// The lowest and highest readiness among the regions that stay out of the blocs.
void NoteNeutralReadiness(CWorld& world, const CRegion& region) {
  if (!region.IsNeutralToBlocs()) return;
  // Clamped before it is narrowed: a defcon of 300 is noted as 255 and -1 as 0, where a bare cast
  // would give 44 and 255.
  const uint8_t readiness = static_cast<uint8_t>(std::clamp(region.confirmed.defcon, 0, 255));
  CGameState& state = world.gameState;
  // The two bounds only widen here, so they describe a single day only if they are reset before
  // the first region's call.
  state.lowestNeutralDefcon = std::min(state.lowestNeutralDefcon, readiness);
  state.highestNeutralDefcon = std::max(state.highestNeutralDefcon, readiness);
}

}  // namespace

const char* ClockStepName(ClockStep step) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point at a
  // step without a name.
  switch (step) {
    case ClockStep::kUnitTick: return "UnitTick";
    case ClockStep::kScheduledActions: return "ScheduledActions";
    case ClockStep::kRegionsStep: return "RegionsStep";
    case ClockStep::kResetDailyTables: return "ResetDailyTables";
    case ClockStep::kCheckDailyEvents: return "CheckDailyEvents";
    case ClockStep::kSnapshotPreviousDay: return "SnapshotPreviousDay";
    case ClockStep::kResetDailyFields: return "ResetDailyFields";
    case ClockStep::kDailyMapPass: return "DailyMapPass";
    case ClockStep::kMilitaryDay: return "MilitaryDay";
    case ClockStep::kCheckElimination: return "CheckElimination";
    case ClockStep::kDailyTotals: return "DailyTotals";
    case ClockStep::kUpdateProductRows: return "UpdateProductRows";
    case ClockStep::kUpdateProductDemand: return "UpdateProductDemand";
    case ClockStep::kUpdateStocks: return "UpdateStocks";
    case ClockStep::kServiceLoans: return "ServiceLoans";
    case ClockStep::kUpdateWorldMarket: return "UpdateWorldMarket";
    case ClockStep::kUpdateWorldTension: return "UpdateWorldTension";
    case ClockStep::kNeutralRegionDay: return "NeutralRegionDay";
    case ClockStep::kUpdateProductNews: return "UpdateProductNews";
    case ClockStep::kUpdateEconomyRates: return "UpdateEconomyRates";
    case ClockStep::kUpdateMilitaryCosts: return "UpdateMilitaryCosts";
    case ClockStep::kUpdateResearchAndProjects: return "UpdateResearchAndProjects";
    case ClockStep::kUpdateGrowthAndCredit: return "UpdateGrowthAndCredit";
    case ClockStep::kCommitDay: return "CommitDay";
    case ClockStep::kCheckPoliticalChange: return "CheckPoliticalChange";
    case ClockStep::kUpdateAlliancesAndWars: return "UpdateAlliancesAndWars";
    case ClockStep::kResetDailyAccumulators: return "ResetDailyAccumulators";
    case ClockStep::kPublishDailyAccumulators: return "PublishDailyAccumulators";
    case ClockStep::kUpdateSocialCostRates: return "UpdateSocialCostRates";
    case ClockStep::kUpdateMilitaryCostScale: return "UpdateMilitaryCostScale";
    case ClockStep::kComputeEconomyTotals: return "ComputeEconomyTotals";
    case ClockStep::kDailyStateLog: return "DailyStateLog";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// The region steps dereference region without a test, so it must not be null for them; the
// world-wide steps do not read it. The meaning of a and b changes with the step: ticks left, phase
// and call, or a flag.
void ClockSteps::Run(CWorld& world, ClockStep step, CRegion* region, int a, int b) {
  // The guard comes before the switch, so a skipped region step does not touch its region either.
  if (world.economy == nullptr && IsEconomyStep(step)) return;
  switch (step) {
    // The turns are either the built-in member or the object given to the constructor. That object
    // is held by pointer, so it has to outlive this one.
    case ClockStep::kUnitTick: RunUnitTick(world, a, *unitTurns_); return;
    case ClockStep::kRegionsStep: RegionsStep(world, a, b); return;
    case ClockStep::kResetDailyTables: ResetDailyTables(world); return;
    case ClockStep::kDailyStateLog: WriteDailyLogToSession(world, a != 0); return;
    case ClockStep::kScheduledActions: RunDueScheduledActions(world, false); return;
    case ClockStep::kCheckDailyEvents: region->CheckDailyEvents(world); return;
    case ClockStep::kSnapshotPreviousDay: region->SnapshotPreviousDay(); return;
    case ClockStep::kResetDailyFields: region->ResetDailyFields(); return;
    case ClockStep::kDailyMapPass:
      // The switch is asked for at each pass, so no copy of it is kept here that could go stale.
      DailyMapPass(world, {.breakGround = CheatSwitchOn(world, GameOptions::kCheatBreakGround)});
      return;
    case ClockStep::kMilitaryDay:
      RunMilitaryDay(world);
      return;
    case ClockStep::kCheckElimination: region->CheckElimination(world, 0, kSurrenderWin, kSurrenderLoss); return;
    case ClockStep::kDailyTotals:
      // One step does both jobs, so a recording shows a single DailyTotals for the two. The bounds
      // are complete only once the step has run for the last region.
      NoteNeutralReadiness(world, *region);
      region->SumDayPopulation(world);
      return;
    case ClockStep::kUpdateProductRows: region->UpdateProductRows(world); return;
    case ClockStep::kUpdateProductDemand: region->UpdateProductDemand(world); return;
    case ClockStep::kUpdateStocks: region->UpdateStocks(world); return;
    // Like the market, tension and alliance steps, this one works on the whole world and is meant
    // to run once, not once per region.
    case ClockStep::kServiceLoans: ServiceLoans(world); return;
    case ClockStep::kUpdateWorldMarket: UpdateWorldMarket(world); return;
    case ClockStep::kUpdateWorldTension: UpdateWorldTension(world); return;
    case ClockStep::kNeutralRegionDay: RunNeutralRegionDay(world, *region); return;
    case ClockStep::kUpdateProductNews: region->UpdateProductNews(world); return;
    case ClockStep::kUpdateEconomyRates: region->UpdateEconomyRates(world); return;
    case ClockStep::kUpdateMilitaryCosts: region->UpdateMilitaryCosts(world); return;
    case ClockStep::kUpdateResearchAndProjects: region->UpdateResearchAndProjects(world); return;
    case ClockStep::kUpdateGrowthAndCredit: region->UpdateGrowthAndCredit(world); return;
    case ClockStep::kCommitDay: region->CommitDay(world); return;
    case ClockStep::kCheckPoliticalChange: region->CheckPoliticalChange(world); return;
    case ClockStep::kUpdateAlliancesAndWars: UpdateAlliancesAndWars(world); return;
    case ClockStep::kResetDailyAccumulators: region->ResetDailyAccumulators(); return;
    case ClockStep::kPublishDailyAccumulators: region->PublishDailyAccumulators(); return;
    case ClockStep::kUpdateSocialCostRates: region->UpdateSocialCostRates(world); return;
    // The same a selects the copy here and in kComputeEconomyTotals, so a caller that works on one
    // copy passes the same value to both.
    case ClockStep::kUpdateMilitaryCostScale: region->UpdateMilitaryCostScale(a != 0); return;
    case ClockStep::kComputeEconomyTotals: region->ComputeEconomyTotals(world, a != 0); return;
  }
}

ClockSteps& ProgramClockSteps() {
  // Built at the first call, with C++ guarding against two threads constructing it at once. The
  // object points to its own programTurns_ member, which is why the class forbids copying: a
  // copied pointer would still lead to the first object's turns.
  static ClockSteps steps;
  return steps;
}
