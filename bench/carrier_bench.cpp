// Carriers on one core. BM_WaveLaunch: one launch of a wave of three from a carrier's air wing at an
// enemy ship in reach (the wave made, filed, entering the carrier's hex and sent on its way); the
// wave is taken off again and the pool refilled outside the timing. BM_CarrierGroupTurn: a minute tick
// of a sea where eight carrier groups fight eight pairs of enemy ships, their waves flying, striking
// and landing back; the counter shows the waves in the air over the measured ticks.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/carrier_world.h"
#include "support/scoped_float_mode.h"
#include "units/strike_services.h"
#include "units/unit_removal.h"
#include "world/unit_order_bits.h"

namespace {

using namespace carrier_world;

void BM_WaveLaunch(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  auto world = std::make_unique<CWorld>();
  BuildSea(*world);
  CarrierGroup group(*world, 30.0f, 12.0f);
  RebuildUnitSchedules(*world);
  int launched = 0;
  for (auto _ : state) {
    state.PauseTiming();
    group.wing.rec.strength = 12.0f;
    group.wing.rec.rangeEstimate = 6;
    group.carrier.rec.launchBatch = 0;
    StoreOrderWord(group.wing.rec.confirmedOrders, order_word::kTargetUnit, group.enemy.rec.storedIdentity);
    state.ResumeTiming();
    launched += UpdateCarried(*world, group.wing, 3);
    state.PauseTiming();
    world->ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && unit.rec.typeNumber == kWing && unit.rec.carrier == 0)
        RemoveUnitFromGame(*world, unit, true);
      return true;
    });
    world->ReclaimDeadUnits();
    state.ResumeTiming();
  }
  state.counters["launched"] = benchmark::Counter(launched, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaveLaunch)->Unit(benchmark::kMicrosecond);

// Eight carrier groups down the sea's columns, each with its enemy ship three hexes east and a second
// one three hexes south-east.
std::unique_ptr<CWorld> CarrierSea() {
  auto world = std::make_unique<CWorld>();
  BuildSea(*world);
  world->AllocateMap(48, 16, 0);
  for (uint32_t cell = 0; cell < world->map.CellCount(); ++cell) {
    world->map.Cell(cell)->terrain = kSea;
    world->map.Cell(cell)->coverage = 3;
  }
  uint32_t id = 1;
  for (int g = 0; g < 8; ++g) {
    const int column = 2 + (g % 4) * 11;
    const int row = 2 + (g / 4) * 8;
    CUnitList& carrier = AddOfType(*world, 0x01000000 | id++, 1, kCarrier, Hex(column, row), 30.0f);
    CUnitList& wing = AddOfType(*world, 0x01000000 | id++, 1, kWing, Hex(column, row), 20.0f);
    AddToStack(*world, carrier, wing, true);
    SetOrderByteValue(wing.rec.confirmedOrders, kOrderByte3, 0x0F);
    StoreOrderWord(wing.rec.confirmedOrders, order_word::kWord13, kMissionMode);
    AddOfType(*world, 0x02000000 | id++, 2, kShip, Hex(column + 3, row), 40.0f);
    AddOfType(*world, 0x02000000 | id++, 2, kShip, Hex(column + 2, row + 3), 40.0f);
  }
  RebuildUnitSchedules(*world);
  return world;
}

void BM_CarrierGroupTurn(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  const ScopedMoveOrder orders;
  std::unique_ptr<CWorld> world = CarrierSea();
  ProgramUnitTurns turns;
  int airborne = 0;
  for (auto _ : state) {
    RunUnitTicks(*world, turns, 1);
    state.PauseTiming();
    world->ForEachUnit([&](CUnitList& unit) {
      airborne += unit.IsLive() && unit.rec.typeNumber == kWing && unit.rec.carrier == 0 &&
                          (unit.rec.flags & unit_flags::kOnCarrier) == 0
                      ? 1
                      : 0;
      return true;
    });
    state.ResumeTiming();
  }
  state.counters["airborne"] = benchmark::Counter(airborne, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CarrierGroupTurn)->Unit(benchmark::kMicrosecond)->Iterations(2880);

}  // namespace
