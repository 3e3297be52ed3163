// Loading the sample scenario from its files: the scenario file, the eight game-data tables, the
// regions, the map and its structure list and the order of battle, into a world reset each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "sim/scenario_file.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace {

void BM_LoadSampleScenario(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(VT_SOURCE_CONTENT_DIR);
  CWorld world;
  SimulationTables tables;
  for (auto _ : state) {
    world.Reset();
    const SimulationSectionTargets targets{&world, &tables};
    if (LoadScenario(targets, "Marrowsea", "SCENARIO\\", 0, true) != kResultOk) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(world.UnitCount());
  }
  state.counters["units"] = static_cast<double>(world.UnitCount());
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_LoadSampleScenario)->Unit(benchmark::kMillisecond);

}  // namespace
