// One day of the region economy for 200 regions (the end-of-day order and the after-batch step),
// the world stepping on from day to day as a game does. Aim: under 2 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/economy_world.h"
#include "support/scoped_float_mode.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 200;

void BM_EconomyDay200Regions(benchmark::State& state) {
  auto world = std::make_unique<CWorld>();
  BuildEconomyWorld(*world, kRegions);
  ScopedGameFloatMode mode;
  for (auto _ : state) StepEconomyDay(*world);
  state.SetItemsProcessed(state.iterations() * kRegions);
}
BENCHMARK(BM_EconomyDay200Regions)->Unit(benchmark::kMicrosecond);

}  // namespace
