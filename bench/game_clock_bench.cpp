// Days of the game clock with pacing off, as fast as one core runs them: the sample game (64 x 40,
// seven regions), a medium world (400 x 200, 40 regions, 4,000 units) and a large one (1,000 x 500,
// 200 regions, 20,000 units), the two made from a seed by one generator whose structures keep their
// supply moving as the sample's do. Every world's units are filed in the schedules as a session's
// start files them. Each day is a batch of one day: 1,440 minute ticks (the due commands, the unit
// tick, the hex sweep, the scheduled actions), the end of day and the after-batch step. The counters
// give the phases per day, the unit tick per tick, the cost of one cell visit of the sweep, whose
// visits grow with the square of the cell count (cells ÷ 720 steps a tick of cells ÷ 4,095 visits:
// about cells² ÷ 2,048 a day), and the cells whose supply still moves after the last day.
// Aims: the sample game 2,000 days a second and more, a visit 20 ns at most with the supply moving,
// the unit tick of the large world 25 µs a tick at most inside the day; the large world's day as it
// comes.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/day_clock.h"
#include "support/generated_world.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/world.h"

namespace {

std::unique_ptr<CWorld> MakeSampleGame() {
  auto world = std::make_unique<CWorld>();
  if (LoadSampleGame(*world) != kResultOk) return nullptr;
  RebuildUnitSchedules(*world);
  return world;
}

// Days on the world's clock, one batch of one day each; with `phases`, the time of each phase too
// (the readings of the clock cost a few per cent of a small world's day, so the days per second are
// measured without them).
void RunClockDays(benchmark::State& state, std::unique_ptr<CWorld> world, bool phases) {
  if (world == nullptr) {
    state.SkipWithError("the world did not load");
    return;
  }
  const ScopedGameFloatMode floatMode;
  DayClock clock(*world);
  ClockPhaseTimes times;
  if (phases) clock.clock().MeasurePhases(&times);
  for (auto _ : state) {
    if (!clock.RunDay()) state.SkipWithError("the clock stopped");
  }
  state.SetItemsProcessed(state.iterations());  // items per second: days per second
  state.counters["cells"] = static_cast<double>(world->map.CellCount());
  state.counters["steps_per_tick"] = world->gameState.sweepStepsPerTick;
  state.counters["moving_supply_cells"] = CountMovingSupplyCells(*world);
  if (!phases) return;
  const double days = static_cast<double>(state.iterations());
  state.counters["drain_ms_per_day"] = static_cast<double>(times.commandDrainNs) / 1e6 / days;
  state.counters["unit_tick_us_per_tick"] = static_cast<double>(times.unitTickNs) / 1e3 / days / kTicksPerDay;
  state.counters["sweep_ms_per_day"] = static_cast<double>(times.sweepNs) / 1e6 / days;
  state.counters["end_of_day_ms_per_day"] = static_cast<double>(times.endOfDayNs) / 1e6 / days;
  state.counters["visits_per_day"] = static_cast<double>(times.sweepVisits) / days;
  state.counters["ns_per_visit"] =
      times.sweepVisits != 0 ? static_cast<double>(times.sweepNs) / static_cast<double>(times.sweepVisits) : 0.0;
}

void BM_ClockDaysSampleGame(benchmark::State& state) { RunClockDays(state, MakeSampleGame(), false); }
BENCHMARK(BM_ClockDaysSampleGame)->Unit(benchmark::kMillisecond);
void BM_ClockDaysMediumWorld(benchmark::State& state) { RunClockDays(state, MakeMediumWorld(), false); }
BENCHMARK(BM_ClockDaysMediumWorld)->Unit(benchmark::kMillisecond);
void BM_ClockDaysLargeWorld(benchmark::State& state) { RunClockDays(state, MakeLargeWorld(), false); }
BENCHMARK(BM_ClockDaysLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ClockPhasesSampleGame(benchmark::State& state) { RunClockDays(state, MakeSampleGame(), true); }
BENCHMARK(BM_ClockPhasesSampleGame)->Unit(benchmark::kMillisecond);
void BM_ClockPhasesMediumWorld(benchmark::State& state) { RunClockDays(state, MakeMediumWorld(), true); }
BENCHMARK(BM_ClockPhasesMediumWorld)->Unit(benchmark::kMillisecond);
void BM_ClockPhasesLargeWorld(benchmark::State& state) { RunClockDays(state, MakeLargeWorld(), true); }
BENCHMARK(BM_ClockPhasesLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
