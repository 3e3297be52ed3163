// All the staggered region steps of one day for 200 regions: slots 1..11, 24 calls each, every
// department filled, in charge and under standing orders that make it work (defence economising or
// raising readiness, research pushed or economising). Aim: under 2 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "sim/regions_step.h"
#include "support/economy_world.h"
#include "support/scoped_float_mode.h"
#include "world/game_data_records.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 200;
constexpr int kSlots = 11;

void GiveCabinets(CWorld& world) {
  world.leaders.resize(2);
  world.leaders[1].values44[0] = 0.5f;
  world.leaders[1].values68[0] = 0.5f;
  world.gameState.leaderCount = 2;
  for (int number = 1; number <= kRegions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    for (RegionState* state : {&region.confirmed, &region.working}) {
      for (SettingRow& row : state->settingRows) {
        row.filled = 1;
        row.standing = 10000;
        row.leaderIndex = 1;
      }
      state->settingRows[department::kDefence].orders = number % 2 == 0 ? 1u << 5 : 1u << 3;
      state->settingRows[department::kResearch].orders = number % 3 == 0 ? 0x2u : 0x4u;
    }
  }
}

void BM_RegionSteps(benchmark::State& state) {
  auto world = std::make_unique<CWorld>();
  BuildEconomyWorld(*world, kRegions);
  GiveCabinets(*world);
  ScopedGameFloatMode mode;
  for (auto _ : state)
    for (int slot = 1; slot <= kSlots; ++slot)
      for (int call = 0; call < kRegionStepCalls; ++call) RegionsStep(*world, slot, call);
  state.SetItemsProcessed(state.iterations() * kRegions);
}
BENCHMARK(BM_RegionSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
