/*
 * Advances the regions by one day in passes over the player slots, with the world-wide steps
 * between them. One pass snapshots the previous day, the next builds population, products, demand
 * and stocks, and the last turns these into rates, costs and credit and commits the day. Loans,
 * world market and world tension run between the last two, so no region starts its rates before
 * every active region has updated its stocks. RunAfterDayBatch then publishes the accumulators and
 * recomputes totals. Both entry points do nothing without a world economy table.
 */
#include "regions/economy_day.h"

#include <algorithm>
#include <cstring>

#include "regions/daily_map_pass.h"
#include "regions/economy_math.h"
#include "regions/world_day_passes.h"
#include "sim/end_of_day_seams.h"
#include "world/world.h"

namespace {

constexpr uint32_t kDailyFlagCleared = 0x8000;
// The low mark starts at 4 and the high mark at 0 so that min and max can move them. Without a
// neutral region the pair stays 4 and 0; a single defcon of 5 gives 4 and 5.
constexpr uint8_t kNeutralDefconStartLow = 4;
constexpr uint8_t kNeutralDefconStartHigh = 0;

bool IsActive(const CRegion* region) { return RegionIsActive(region, false); }

// Player slots from `first` to N in slot order; slot 0 is the neutral placeholder region.
template <typename Visit>
void ForEachSlot(CWorld& world, int first, Visit&& visit) {
  const int last = world.HighestSlot();
  for (int slot = first; slot <= last; ++slot)
    if (CRegion* region = world.PlayerRegion(slot)) visit(*region);
}

template <typename Visit>
void ForEachActive(CWorld& world, Visit&& visit) {
  ForEachSlot(world, 1, [&](CRegion& region) {
    if (IsActive(&region)) visit(region);
  });
}

void KeepPreviousDayOfLocalRegion(CWorld& world) {
  const CRegion* local = world.localRegion;
  if (local == nullptr) return;
  world.previousDayRecord.resize(kRegionImageSize);
  local->StoreImage(std::span<uint8_t, kRegionImageSize>(world.previousDayRecord.data(), kRegionImageSize));
}

void NoteNeutralDefcon(CWorld& world, const CRegion& region) {
  if (!region.IsNeutralToBlocs()) return;
  // Clamped before narrowing, since a plain cast would turn 256 into 0.
  const uint8_t defcon = static_cast<uint8_t>(std::clamp(region.confirmed.defcon, 0, 255));
  CGameState& state = world.gameState;
  state.lowestNeutralDefcon = std::min(state.lowestNeutralDefcon, defcon);
  state.highestNeutralDefcon = std::max(state.highestNeutralDefcon, defcon);
}

// The day's population sums, GDP and price index that the product updates start from.
void SumPopulation(const CWorld& world, CRegion& region) {
  // Army growth joins the reserve only while the batch counter is 0, and a fall leaves the reserve
  // as it was.
  if (world.gameState.batchCounter == 0) {
    const float grown = region.popTotalArmy - region.dayArmyPopulation;
    if (grown > 0.0f) region.popMinReserve += grown;
  }
  region.population = region.unplacedPopulation + region.dayHexPopulation + region.dayArmyPopulation;
  region.gdp = region.gdpc * region.population;
  const float worldGdpc = world.economy->worldGdpPerHead;
  // A region at the world's GDP per head gets sqrt(1.1), about 1.05. A world figure of 0 makes the
  // ratio 0, and the added 0.1 alone gives about 0.32.
  region.priceIndex = economy::Sqrt(economy::Divide(region.gdpc, worldGdpc, 0.0f) + 0.1f);
}

}  // namespace

void RunEconomyDay(CWorld& world) {
  if (world.economy == nullptr) return;
  CGameState& state = world.gameState;
  state.clockFlags |= clock_flags::kEndOfDayRunning;
  KeepPreviousDayOfLocalRegion(world);
  end_of_day::DecayDailyGrid(world);
  ForEachActive(world, [&](CRegion& region) {
    end_of_day::CheckDailyEvents(world, region);
    region.SnapshotPreviousDay();
    end_of_day::UpdateDailyGrid(world, region);
  });
  DailyMapPass(world, DailyMapPassOptions{});
  end_of_day::RunMilitaryAi(world);

  state.lowestNeutralDefcon = kNeutralDefconStartLow;
  state.highestNeutralDefcon = kNeutralDefconStartHigh;
  // Inactive regions are visited too. The next pass tests activity afresh, so it sees whatever
  // status this one leaves.
  ForEachSlot(world, 1, [&](CRegion& region) { end_of_day::CheckElimination(world, region); });
  ForEachActive(world, [&](CRegion& region) {
    NoteNeutralDefcon(world, region);
    SumPopulation(world, region);
    region.UpdateProductRows(world);
    region.UpdateProductDemand(world);
    region.UpdateStocks(world);
  });

  ServiceLoans(world);
  UpdateWorldMarket(world);
  UpdateWorldTension(world);

  ForEachSlot(world, 0, [&](CRegion& region) {
    if (region.status == region_status::kPlaceholder) {
      RunNeutralRegionDay(world, region);
      // Ends this visit only; the loop goes on to the next slot.
      return;
    }
    if (!IsActive(&region)) return;
    region.UpdateProductNews(world);
    region.UpdateEconomyRates(world);
    region.UpdateMilitaryCosts(world);
    region.UpdateResearchAndProjects(world);
    region.UpdateGrowthAndCredit(world);
    region.CommitDay(world);
    end_of_day::CheckPoliticalChange(world, region);
  });

  UpdateAlliancesAndWars(world);
  state.clockFlags &= ~clock_flags::kEndOfDayRunning;
  ForEachSlot(world, 0, [](CRegion& region) { region.dailyFlags &= ~kDailyFlagCleared; });
}

void RunAfterDayBatch(CWorld& world) {
  if (world.economy == nullptr) return;
  ForEachActive(world, [&](CRegion& region) {
    region.PublishDailyAccumulators();
    region.UpdateSocialCostRates(world);
    for (const bool confirmed : {true, false}) {
      region.UpdateMilitaryCostScale(confirmed);
      region.ComputeEconomyTotals(world, confirmed);
    }
  });
}
