// Map files of a 1,000 by 500 map: building the file's bytes (the save) and reading them back into a
// world (the load). Aim: under 100 ms each on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "world/mapx_file.h"
#include "world/world.h"

namespace {

// Terrain in bands, owners in blocks, links and names here and there: a map as large maps are.
void BuildLargeMap(CWorld& world) {
  world.Reset();
  world.AllocateMap(1000, 500, map_flags::kWrapColumns);
  uint32_t seed = 7;
  for (uint32_t row = 0; row < 500; ++row) {
    for (uint32_t column = 0; column < 1000; ++column) {
      const uint32_t index = row * 1000 + column;
      seed = seed * 1103515245 + 12345;
      HexCell& cell = *world.map.Cell(index);
      cell.terrain = static_cast<uint8_t>((row / 7 + column / 13 + (seed >> 29)) % 20);
      cell.owner = static_cast<uint8_t>((row / 25) * 40 + column / 25);
      cell.theatre = static_cast<uint8_t>(column / 250);
      cell.theatreArea = static_cast<uint8_t>(row / 10);
      if (seed % 97 == 0) cell.linkSlots[0] = 0xB6;
      if (seed % 211 == 0) cell.placeName = static_cast<uint16_t>(seed >> 20);
      *world.map.ValueEntry(index) = (seed >> 24) % 13 * 4 + 1;
    }
  }
}

void BM_MapSave(benchmark::State& state) {
  CWorld world;
  BuildLargeMap(world);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> image = BuildMapxImage(world);
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MapSave)->Unit(benchmark::kMillisecond);

void BM_MapLoad(benchmark::State& state) {
  CWorld source;
  BuildLargeMap(source);
  const std::vector<uint8_t> image = BuildMapxImage(source);
  CWorld world;
  for (auto _ : state) {
    if (LoadMapxImage(world, image) != kResultOk) state.SkipWithError("load refused");
    benchmark::DoNotOptimize(world.map.Cell(0));
  }
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

}  // namespace
