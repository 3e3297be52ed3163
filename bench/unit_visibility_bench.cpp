// The daily look around of units under fog of war: who sees each unit (the regions' detection and
// the sensors of the other region's units within 8 hexes) and what its own sensors spot. Every unit
// on the map does it once a day; the benchmark runs it for 2,000 units of two regions spread over a
// 100 x 100 map, a day's worth per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "support/movement_world.h"
#include "support/scoped_float_mode.h"
#include "units/unit_visibility.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

using namespace movement_world;

constexpr int kSide = 100;
constexpr int kUnits = 2000;

void BM_DailyLookAroundOf2000Units(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  CWorld world;
  Build(world);
  world.AllocateMap(kSide, kSide, 0);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) world.map.Cell(cell)->owner = cell % 2 + 1;
  world.sessionSettings.optionFlags = session_options::kFogOfWar | session_options::kNoRangeMult;
  world.spotting[1] = SpottingRow{700, 200};  // reaches 8 hexes
  world.unitTypes[kInfantry].prerequisiteTypes[0] = 1;
  world.unitTypes[kInfantry].byte166 = 60;  // hard to see: the sensors decide
  for (int slot : {1, 2}) world.PlayerRegion(slot)->confirmed.milSpendIntelligence = 1.0f;
  std::vector<CUnitList*> units;
  uint32_t seed = 12345;
  for (int i = 0; i < kUnits; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int column = static_cast<int>((seed >> 8) % kSide);
    const int row = static_cast<int>((seed >> 20) % kSide);
    units.push_back(&AddInfantry(world, 0x01800001 + i, i % 2 + 1, Hex(column, row)));
  }
  int64_t spotted = 0;
  for (auto _ : state) {
    for (CUnitList* unit : units) {
      unit->rec.spotted.Clear();
      LookAround(world, *unit);
    }
  }
  for (CUnitList* unit : units) spotted += unit->rec.spotted.Has(unit->rec.owner == 1 ? 2 : 1);
  state.counters["units"] = kUnits;
  state.counters["seen_by_enemy"] = static_cast<double>(spotted);
  state.counters["per_unit_ns"] = benchmark::Counter(
      static_cast<double>(kUnits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DailyLookAroundOf2000Units)->Unit(benchmark::kMillisecond);

}  // namespace
