/*
 * Takes a new game through one complete day without running minute ticks. The map pass supplies
 * the population sums from which the opening values are set, and only then are people placed and
 * the ordinary end-of-day and after-batch work run.
 */
#include "sim/first_day.h"

#include <mutex>

#include "platform/float_mode.h"
#include "regions/daily_map_pass.h"
#include "regions/start_passes.h"
#include "sim/clock_steps.h"
#include "sim/end_of_day.h"
#include "sim/fog_of_war_pass.h"
#include "sim/initial_debt_loans.h"
#include "world/region.h"
#include "world/world.h"
#include "world/world_support.h"

namespace {

constexpr int kBaseCategories = 3;

template <typename Visit>
void ForEachActiveRegion(CWorld& world, Visit&& visit) {
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); RegionIsActive(region, false)) visit(*region);
}

// Needs the map pass's sum: with a reference population of 1,000 and 800 on the hexes, 200 remain
// unplaced.
void SetOpeningValues(CRegion& region) {
  region.hexPopulation = region.dayHexPopulation;
  region.unplacedPopulation = region.refPopulation - region.dayHexPopulation;
  region.placementWeightSum = 0.0f;
}

void ChooseMissingBaseHexes(CWorld& world, CRegion& region) {
  for (int category = 0; category < kBaseCategories; ++category) {
    if (region.confirmed.baseHexes[category] != kNoPosition) continue;
    const uint32_t base = region.FindBaseHex(world, category);
    // The search runs before the lock is taken; both copies then change under it, so a holder of
    // the lock never sees them differ.
    const std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
    region.confirmed.baseHexes[category] = base;
    region.working.baseHexes[category] = base;
  }
}

// The session's sight upkeep, switched off for a scope.
class SightUpkeepOff {
 public:
  explicit SightUpkeepOff(CWorld& world) : flags_(world.sessionSettings.optionFlags) {
    saved_ = flags_ & session_options::kFogOfWar;
    flags_ &= ~session_options::kFogOfWar;
  }
  // Puts back only the saved bit, so a game without fog of war stays without it and other options
  // changed meanwhile survive.
  ~SightUpkeepOff() { flags_ |= saved_; }
  SightUpkeepOff(const SightUpkeepOff&) = delete;
  SightUpkeepOff& operator=(const SightUpkeepOff&) = delete;

 private:
  uint32_t& flags_;
  uint32_t saved_;
};

}  // namespace

void RunFirstDay(CWorld& world) {
  const platform::ScopedGameFloatMode floatMode;
  {
    const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    // Declared after the lock, hence destroyed before it: the option is restored while the lock is
    // still held.
    const SightUpkeepOff sightOff(world);
    ClockSteps& steps = ProgramClockSteps();
    InitRegionsForStart(world, 1);
    DailyMapPass(world, DailyMapPassOptions{});
    ForEachActiveRegion(world, SetOpeningValues);
    PlaceStartingPopulation(world);
    InitRegionsForStart(world, 0);
    UpdateWorldSupport(world);
    CreateInitialDebtLoans(world);
    EndOfDay(world, steps);
    AfterDayBatch(world, steps);
    ForEachActiveRegion(world, [&](CRegion& region) {
      region.SnapshotPreviousDay();
      ChooseMissingBaseHexes(world, region);
    });
  }
  // Must stay outside the block: with the fog-of-war bit still off this call would return at once
  // and rate no unit.
  EvaluateAllUnitsForAi(world);
}
