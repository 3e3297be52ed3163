/*
 * Drives the daily work as a fixed sequence of steps, each handed to the `ClockSteps` object,
 * either per region in slot order or once for the world. A day goes through three region passes
 * with world-wide steps between them, so that a world step finds the pass before it complete for
 * every slot. The simulation lock is recursive, so a caller already holding it may call in.
 */
#include "sim/end_of_day.h"

#include <atomic>
#include <mutex>
#include <span>

#include "sim/clock_steps.h"
#include "sim/playing_region.h"
#include "world/world.h"

namespace {

// Seeds for a running minimum and maximum: before any value is recorded the lowest (4) stands
// above the highest (0).
constexpr uint8_t kNeutralReadinessStartLow = 4;
constexpr uint8_t kNeutralReadinessStartHigh = 0;
constexpr uint32_t kDailyFlagCleared = 0x8000;

// Player slots 0..N in ascending order.
template <typename Visit>
void ForEachSlot(CWorld& world, Visit&& visit) {
  const int last = world.HighestSlot();
  for (int slot = 0; slot <= last; ++slot)
    if (CRegion* region = world.PlayerRegion(slot)) visit(*region);
}

// The status is tested as each slot is reached, so a region that stops playing during an earlier
// slot's visit is passed over.
template <typename Visit>
void ForEachPlaying(CWorld& world, Visit&& visit) {
  ForEachSlot(world, [&](CRegion& region) {
    if (IsPlaying(region)) visit(region);
  });
}

// The local region's whole record as the day ends, which the interface compares against.
void KeepPreviousDayOfLocalRegion(CWorld& world) {
  const CRegion* local = world.localRegion;
  if (local == nullptr) return;
  world.previousDayRecord.resize(kRegionImageSize);
  // A post on another thread raises the region's command counter under the command-queue lock: the
  // copy is taken under the same lock, as the saved game's walk takes its copies.
  std::lock_guard<std::recursive_mutex> holdQueue(world.commandQueue.Lock());
  // The span has a fixed extent, so the buffer must already hold exactly `kRegionImageSize` bytes;
  // the resize above ensures it.
  local->StoreImage(std::span<uint8_t, kRegionImageSize>(world.previousDayRecord.data(), kRegionImageSize));
}

}  // namespace

void ResetDailyAccumulators(CWorld& world, ClockSteps& steps) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  ForEachPlaying(world, [&](CRegion& region) { steps.Run(world, ClockStep::kResetDailyAccumulators, &region, 0, 0); });
}

void EndOfDay(CWorld& world, ClockSteps& steps) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  CGameState& state = world.gameState;
  const auto run = [&](ClockStep step, CRegion* region = nullptr) { steps.Run(world, step, region, 0, 0); };

  // Must precede the reset steps, or the kept record would show the ended day's fields already
  // cleared.
  KeepPreviousDayOfLocalRegion(world);
  SetClockFlags(state.clockFlags, clock_flags::kEndOfDayRunning);
  run(ClockStep::kResetDailyTables);
  state.lowestNeutralDefcon = kNeutralReadinessStartLow;
  state.highestNeutralDefcon = kNeutralReadinessStartHigh;
  ForEachPlaying(world, [&](CRegion& region) {
    run(ClockStep::kCheckDailyEvents, &region);
    run(ClockStep::kSnapshotPreviousDay, &region);
    run(ClockStep::kResetDailyFields, &region);
  });
  run(ClockStep::kDailyMapPass);
  run(ClockStep::kMilitaryDay);

  // Elimination is checked for every occupied slot, and the status is read only afterwards: a
  // region the check takes out of play gets no totals or stocks that day.
  ForEachSlot(world, [&](CRegion& region) {
    run(ClockStep::kCheckElimination, &region);
    if (!IsPlaying(region)) return;
    run(ClockStep::kDailyTotals, &region);
    run(ClockStep::kUpdateProductRows, &region);
    run(ClockStep::kUpdateProductDemand, &region);
    run(ClockStep::kUpdateStocks, &region);
  });
  run(ClockStep::kServiceLoans);
  run(ClockStep::kUpdateWorldMarket);
  run(ClockStep::kUpdateWorldTension);

  // A placeholder region gets its one step and nothing else; a playing one runs the whole list,
  // whose order is part of the result.
  ForEachSlot(world, [&](CRegion& region) {
    if (region.LoadStatus() == region_status::kPlaceholder) {
      run(ClockStep::kNeutralRegionDay, &region);
      return;
    }
    if (!IsPlaying(region)) return;
    for (const ClockStep step :
         {ClockStep::kUpdateProductNews, ClockStep::kUpdateEconomyRates, ClockStep::kUpdateMilitaryCosts,
          ClockStep::kUpdateResearchAndProjects, ClockStep::kUpdateGrowthAndCredit, ClockStep::kCommitDay,
          ClockStep::kCheckPoliticalChange})
      run(step, &region);
  });
  run(ClockStep::kUpdateAlliancesAndWars);

  ClearClockFlags(state.clockFlags, clock_flags::kEndOfDayRunning);
  // Clears bit 15 alone, in regions out of play too; the other daily flags stay.
  ForEachSlot(world, [](CRegion& region) { region.dailyFlags &= ~kDailyFlagCleared; });
}

void AfterDayBatch(CWorld& world, ClockSteps& steps, bool fullDailyLog) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  ForEachPlaying(world, [&](CRegion& region) {
    steps.Run(world, ClockStep::kPublishDailyAccumulators, &region, 0, 0);
    steps.Run(world, ClockStep::kUpdateSocialCostRates, &region, 0, 0);
    // The confirmed figures first, then the others, each with its cost scale updated before the
    // totals.
    for (const int confirmed : {1, 0}) {
      steps.Run(world, ClockStep::kUpdateMilitaryCostScale, &region, confirmed, 0);
      steps.Run(world, ClockStep::kComputeEconomyTotals, &region, confirmed, 0);
    }
  });
  // Runs before the count rises, so the log of a new game's first batch still finds the counter at
  // 0.
  steps.Run(world, ClockStep::kDailyStateLog, nullptr, fullDailyLog ? 1 : 0, 0);
  uint32_t& batches = world.gameState.batchCounter;
  std::atomic_ref<uint32_t>(batches).store(batches + 1, std::memory_order_relaxed);
}
