// Voyages over a strait: a few units embarking at a harbour, their transports sailing to the far
// harbour and the units' own turns aboard setting them down, timed as the turns of the unit tick
// scheduler over the voyage.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "support/scoped_float_mode.h"
#include "support/two_shores_world.h"
#include "world/world.h"

namespace {

using namespace two_shores_world;

constexpr int kVoyagers = 4;
constexpr uint32_t kVoyageTicks = 1440;

// Four units embark at (3, row) for the far shore and sail; every iteration is the whole voyage of
// all four, their transports removed at the end.
void BM_EmbarkationTurns(benchmark::State& state) {
  const ScopedMoveOrder orders;
  const ScopedGameFloatMode floatMode;
  int64_t landed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CWorld world;
    BuildTwoShores(world);
    std::vector<CUnitList*> voyagers;
    for (int i = 0; i < kVoyagers; ++i) {
      AddHarbour(world, 0x100 + i, Hex(3, 1 + i));
      AddHarbour(world, 0x200 + i, Hex(7, 1 + i));
      CUnitList& unit = AddInfantry(world, 0x300 + i, 1, Hex(3, 1 + i));
      SendOverTheSea(unit, Hex(6, 1 + i));
      voyagers.push_back(&unit);
    }
    RebuildUnitSchedules(world);
    ProgramUnitTurns turns;
    state.ResumeTiming();
    RunUnitTicks(world, turns, kVoyageTicks);
    for (const CUnitList* unit : voyagers) landed += unit->rec.carrier == 0 && HexColumn(unit->Position()) > kSeaTo;
  }
  state.counters["landed"] = benchmark::Counter(static_cast<double>(landed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EmbarkationTurns)->Unit(benchmark::kMicrosecond);

}  // namespace
