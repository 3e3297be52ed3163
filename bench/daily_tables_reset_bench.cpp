// The end of day's reset of the day's tables on a world of full tables (2,048 theatre areas of 256
// region bytes, 22,000 unit-type slots), with the marks a played day leaves: the map pass's mark of
// one region in one area in eight, and finished counts on a few hundred types.
#include <benchmark/benchmark.h>

#include <memory>

#include "sim/daily_tables_reset.h"
#include "world/theatre_records.h"
#include "world/world.h"

namespace {

constexpr uint8_t kMapPassMark = 0x20;

void MarkADay(CWorld& world) {
  for (size_t area = 0; area < world.theatreAreas.size(); area += 8)
    world.theatreAreas[area].regionFlags[1 + area % 7] |= kMapPassMark;
  for (size_t type = 1; type < 400; ++type) world.unitTypes[type].setupCounters[type_count::kFinished] = 1;
}

void BM_ResetDailyTables(benchmark::State& state) {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  for (auto _ : state) {
    state.PauseTiming();
    MarkADay(*world);
    state.ResumeTiming();
    ResetDailyTables(*world);
  }
}
BENCHMARK(BM_ResetDailyTables)->Unit(benchmark::kMicrosecond);

}  // namespace
