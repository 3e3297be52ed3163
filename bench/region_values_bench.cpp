// The end of day's cost figures for 200 regions: social cost rates, military cost scale and budget
// totals of the confirmed copy, as the after-batch step runs them. Reported per region.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/world.h"

namespace {

// The region number is stored in a uint8_t, so a count above 255 would make numbers wrap and
// repeat.
constexpr int kRegions = 200;

// Only the region records are filled, not the player slots, which is why the benchmark fetches its
// regions with RegionRecordAt.
std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->header.scale = 1.0f;
  world->economy = std::make_unique<WorldEconomyTable>();
  world->economy->wmRelRate = 1.0f;
  world->economy->socAdj = 1.0f;
  world->economy->worldGdpPerHead = 5000.0f;
  for (float& d : world->economy->socialDefaults) d = 0.5f;
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    // Size and wealth rise with the number, so the regions differ: region 1 has 1 million people
    // at 1,050 a head, region 200 has 200 million at 11,000. The GDP below is their product and
    // needs both set first, giving about 1.05e9 and 2.2e12.
    region->population = 1e6f * static_cast<float>(number);
    region->refPopulation = region->population;
    region->gdpc = 1000.0f + 50.0f * static_cast<float>(number);
    region->gdp = region->gdpc * region->population;
    region->priceIndex = 1.0f;
    region->unemployment = 0.08f;
    region->lifeExp = 70.0f;
    region->civApproval = 0.5f;
    region->treasury = 2e10f;
    region->hexCount = 100;
    for (int k = 0; k < 8; ++k) {
      region->socialEffects[k] = 0.8f;
      region->confirmed.socialSpending[k] = 1.0f;
      region->confirmed.budgetRates[k] = 0.3f;
    }
    // Every product row gets the same sixteen values, 10 to 25.
    for (auto& row : region->productRows)
      for (int w = 0; w < 16; ++w) row.word[w] = 10.0f + static_cast<float>(w);
    region->confirmed.defcon = 3;
    world->SetRegionRecord(number, std::move(region));
  }
  return world;
}

void BM_RegionCostFigures(benchmark::State& state) {
  auto world = MakeWorld();
  for (auto _ : state) {
    // Nothing is reset between iterations, so later ones start from the figures the earlier ones
    // left in the regions.
    for (int number = 1; number <= kRegions; ++number) {
      CRegion& region = *world->RegionRecordAt(number);
      region.UpdateSocialCostRates(*world);
      region.UpdateMilitaryCostScale(true);
      region.ComputeEconomyTotals(*world, true);
    }
    // Reading one resulting balance keeps the compiler from treating the computed figures as
    // unused.
    benchmark::DoNotOptimize(world->RegionRecordAt(1)->confirmed.budgetBalance);
  }
  state.SetItemsProcessed(state.iterations() * kRegions);
}
BENCHMARK(BM_RegionCostFigures);

}  // namespace
