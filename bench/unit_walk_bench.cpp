// Walking units: one unit's turn while it walks (a walking unit takes a turn every tick), one hex
// entry with fog of war on (its sensors' footprint painted into the sight grid), the
// sample game with every unit walking to random destinations and ordered again on arrival, and the
// large generated world with 2,000 of its units walking, the last two in game days a second with
// pacing off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "support/day_clock.h"
#include "support/generated_world.h"
#include "support/movement_world.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/free_unit_turn.h"
#include "units/hex_entry.h"
#include "units/unit_schedule_rebuild.h"
#include "world/world.h"

namespace {

using namespace movement_world;

constexpr int kTicksPerDay = 1440;

// One infantry walking east along a plain 4,000 columns long, ordered back west at each end.
void BM_WalkingUnitTurn(benchmark::State& state) {
  const ScopedMoveOrder orders;
  const ScopedGameFloatMode floatMode;
  CWorld world;
  Build(world);
  world.AllocateMap(4000, 8, 0);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    world.map.Cell(cell)->owner = 1;
    world.map.Cell(cell)->terrain = kPlain;
  }
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(1, 2));
  OrderTo(world, unit, Hex(3998, 2));
  int elapsed = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunFreeUnitTurn(world, unit, elapsed, false));
    if (unit.rec.confirmedOrders.word[order_word::kDestination] == 0)
      OrderTo(world, unit, HexColumn(unit.Position()) > 2000 ? Hex(1, 2) : Hex(3998, 2));
  }
  state.counters["column"] = HexColumn(unit.Position());
}
BENCHMARK(BM_WalkingUnitTurn)->Unit(benchmark::kNanosecond);

// One hex entry of a unit of the local player with fog of war on: its sensor reaches 8 hexes, so its
// footprint scans the 19 x 19 hexes around it into the sight grid. The unit steps to and fro between
// two hexes, leaving one and entering the other.
void BM_HexEntryWithSight(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  CWorld world;
  Build(world);
  world.AllocateMap(40, 40, 0);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) world.map.Cell(cell)->owner = 1;
  world.sessionSettings.optionFlags = session_options::kFogOfWar | session_options::kNoRangeMult;
  world.fogOfWarHexes.assign(world.map.CellCount(), 0);
  world.spotting[1] = SpottingRow{700, 200};
  world.unitTypes[kInfantry].prerequisiteTypes[0] = 1;
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(20, 20));
  const uint32_t hexes[2] = {Hex(20, 20), Hex(21, 20)};
  size_t next = 1;
  for (auto _ : state) {
    LeaveHex(world, unit);
    benchmark::DoNotOptimize(EnterHex(world, unit, hexes[next], 0));
    next ^= 1;
  }
}
BENCHMARK(BM_HexEntryWithSight)->Unit(benchmark::kNanosecond);

// The walkers of a world: units on the map with a speed, not structures, not carried.
std::vector<CUnitList*> Walkers(CWorld& world, size_t most) {
  std::vector<CUnitList*> walkers;
  world.ForEachUnit([&](CUnitList& unit) {
    const bool onMap = (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
    if (unit.IsLive() && !unit.IsStructure() && onMap && unit.rec.carrier == 0 && unit.type != nullptr &&
        unit.type->speed != 0)
      walkers.push_back(&unit);
    return walkers.size() < most;
  });
  return walkers;
}

// Every walker without a destination ordered to a hex within 12 columns and rows.
void OrderIdleWalkers(CWorld& world, const std::vector<CUnitList*>& walkers, std::mt19937& random) {
  const int width = static_cast<int>(world.map.Width());
  const int height = static_cast<int>(world.map.Height());
  for (CUnitList* unit : walkers) {
    if (unit->rec.confirmedOrders.word[order_word::kDestination] != 0) continue;
    const int column = std::clamp(HexColumn(unit->Position()) + static_cast<int>(random() % 25) - 12, 0, width - 1);
    const int row = std::clamp(HexRow(unit->Position()) + static_cast<int>(random() % 25) - 12, 0, height - 1);
    OrderTo(world, *unit, Hex(column, row));
  }
}

// Days of a world's clock with `most` of its units walking, ordered anew at the start of each day
// when they have arrived.
void RunWalkingDays(benchmark::State& state, std::unique_ptr<CWorld> world, size_t most) {
  if (world == nullptr) {
    state.SkipWithError("the world did not load");
    return;
  }
  const ScopedMoveOrder orders;
  const ScopedGameFloatMode floatMode;
  DayClock clock(*world);
  const std::vector<CUnitList*> walkers = Walkers(*world, most);
  std::mt19937 random(17);
  for (auto _ : state) {
    OrderIdleWalkers(*world, walkers, random);
    if (!clock.RunDay()) state.SkipWithError("the clock stopped");
  }
  state.SetItemsProcessed(state.iterations());  // items per second: days per second
  state.counters["walkers"] = static_cast<double>(walkers.size());
}

void BM_WalkingDaysSampleGame(benchmark::State& state) {
  auto world = std::make_unique<CWorld>();
  if (LoadSampleGame(*world) != kResultOk) world.reset();
  if (world != nullptr) RebuildUnitSchedules(*world);  // as a new game's session start files them
  RunWalkingDays(state, std::move(world), SIZE_MAX);
}
BENCHMARK(BM_WalkingDaysSampleGame)->Unit(benchmark::kMillisecond);

void BM_WalkingDaysLargeWorld(benchmark::State& state) { RunWalkingDays(state, MakeLargeWorld(), 2000); }
BENCHMARK(BM_WalkingDaysLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
