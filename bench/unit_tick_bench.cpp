// Routes across the large map and the unit tick over the generated large world's 20,000 units, mostly
// asleep.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "sim/clock_pacing.h"
#include "sim/unit_tick.h"
#include "support/generated_world.h"
#include "support/scoped_float_mode.h"
#include "units/base_search.h"
#include "units/unit_schedule_rebuild.h"
#include "world/hex_route_search.h"
#include "world/world.h"

namespace {

constexpr uint32_t kWidth = 1000, kHeight = 500;
constexpr int kRegions = 200;
constexpr uint32_t kUnits = 20000;
constexpr uint8_t kWater = 3;

// The large map for the searches: land of three costs with a tenth of the cells water, owned in
// vertical bands, and units of one type scattered over it.
std::unique_ptr<CWorld> MakeBandedWorld(uint32_t seed) {
  auto world = std::make_unique<CWorld>();
  world->AllocateMap(kWidth, kHeight, 0);
  world->terrainTypes.assign(4, TerrainType{});
  for (int terrain = 0; terrain < 3; ++terrain) world->terrainTypes[terrain].values12[0] = 10 + 10 * terrain;
  world->gameState.highestSlot = kRegions;
  std::mt19937 random(seed);
  for (uint32_t cell = 0; cell < world->map.CellCount(); ++cell) {
    HexCell& hex = *world->map.Cell(cell);
    hex.owner = static_cast<uint8_t>(1 + (cell % kWidth) * kRegions / kWidth);
    hex.terrain = random() % 10 == 0 ? kWater : static_cast<uint8_t>(random() % 3);
  }
  for (uint32_t i = 0; i < kUnits; ++i) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = i + 1;
    unit->rec.typeNumber = 1;
    unit->rec.owner = static_cast<uint8_t>(1 + i % kRegions);
    unit->rec.category = static_cast<uint8_t>(i % 4);
    unit->rec.column = static_cast<int16_t>(random() % kWidth);
    unit->rec.row = static_cast<int16_t>(random() % kHeight);
    world->AddUnit(std::move(unit));
  }
  RebuildUnitSchedules(*world);
  return world;
}

void BM_RouteAcrossTheLargeMap(benchmark::State& state) {
  auto world = MakeBandedWorld(3);
  HexRouteSearch search;
  HexRouteResult result;
  const HexRouteRequest request{
      PackHexPosition(5, 250), PackHexPosition(994, 260), {.costPerHex = static_cast<uint32_t>(state.range(0))}};
  for (auto _ : state) {
    if (!search.Find(*world, request, result)) state.SkipWithError("no route");
    benchmark::DoNotOptimize(result.steps.data());
  }
  state.counters["expansions"] = result.expansions;
  state.counters["steps"] = static_cast<double>(result.steps.size());
  state.counters["reached_goal"] = result.reached == request.to;
}
// Argument: the estimate's cost per hex (10, the cheapest terrain: an exact search; 20, the average).
BENCHMARK(BM_RouteAcrossTheLargeMap)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The nearest base of a region's unit among the large world's units, every seventh of them a base;
// argument 1 measures by the flood of step costs.
void BM_BaseSearchLargeWorld(benchmark::State& state) {
  auto world = MakeBandedWorld(7);
  CUnitList* seeker = nullptr;
  world->ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.id % 7 == 0) unit.rec.flags |= unit_flags::kStructure;
    if (seeker == nullptr && unit.rec.id % 10 == 1 && unit.rec.owner == 101) seeker = &unit;
    return true;
  });
  if (seeker == nullptr) {
    state.SkipWithError("no unit of region 101");
    return;
  }
  BaseSearch search{seeker->Position()};
  search.flood = state.range(0) != 0;
  uint32_t found = 0;
  for (auto _ : state) benchmark::DoNotOptimize(found = FindBaseHex(*world, *seeker, search));
  state.counters["found"] = found != 0;
}
BENCHMARK(BM_BaseSearchLargeWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Counts the turns the program's turns take.
class CountedTurns final : public UnitTurns {
 public:
  UnitTurnEnd Run(CWorld& world, UnitTurnKind kind, CUnitList& unit, int elapsed, bool wasUnchanged) override {
    ++count;
    return turns_.Run(world, kind, unit, elapsed, wasUnchanged);
  }
  uint64_t count = 0;

 private:
  ProgramUnitTurns turns_;
};

// The unit tick of the generated large world as played: its typed units (foot, ships, depots and
// harbours) on ground whose supply lives, after a day of unit ticks has given every unit its turns,
// so the units sleep out of step as in a running game. (A day on the clock would also sweep the
// large world's supply: minutes of set-up for nothing the unit tick reads.)
void BM_UnitTickLargeWorld(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  auto world = MakeLargeWorld();
  CountedTurns turns;
  constexpr int32_t kDay = static_cast<int32_t>(kTicksPerDay);
  int32_t left = kDay;
  for (int tick = 0; tick < kDay; ++tick) RunUnitTick(*world, left = left == 1 ? kDay : left - 1, turns);
  turns.count = 0;
  for (auto _ : state) RunUnitTick(*world, left = left == 1 ? kDay : left - 1, turns);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * world->UnitCount());
  state.counters["turns_per_tick"] = static_cast<double>(turns.count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnitTickLargeWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
