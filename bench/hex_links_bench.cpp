// Laying links through game commands on a 1,000 by 500 map of open land: each step posts a command
// 289 for both of its hexes (the unconfirmed pass at once, a junction on each new hex) and the drain
// applies their confirmed passes. Reported as time per step, both passes of both hexes. Placing
// centre structures through commands 288 is measured the same way.
#include <benchmark/benchmark.h>

#include <bit>
#include <memory>

#include "regions/command_drain.h"
#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 500;
constexpr int kSteps = 10000;
constexpr int kCentreType = 21003;

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(kWidth, kHeight, 0);
  auto region = std::make_unique<CRegion>();
  region->status = region_status::kActiveComputer;
  region->regionNumber = 1;
  world->playerSlots[1] = world->SetRegionRecord(1, std::move(region));
  world->gameState.highestSlot = 1;
  world->gameState.localSlot = 1;
  world->localRegion = world->playerSlots[1];
  world->gameState.tickWindow = 5;
  StoreCurrentTick(*world, 1);
  for (uint32_t i = 0; i < world->map.CellCount(); ++i) {
    world->map.Cell(i)->owner = 1;
    world->map.Cell(i)->terrain = 1;
  }
  for (int type : {kJunctionUnitType, kCentreType}) {
    UnitType& record = world->unitTypes[type];
    record.typeFlags = unit_type_flags::kStructure;
    record.typeFlags2 = unit_type_flags2::kCentreType;
    record.terrainRequirement = 1;
    record.baseValue = 1.0f;
  }
  return world;
}

// What a1 and a2 mean depends on the code: a link kind and a direction for links, a unit type and
// the bits of a float for placements. The command is moved into Post and can't be touched
// afterwards.
void PostHexCommand(CWorld& world, uint32_t code, uint32_t position, int32_t a1, int32_t a2) {
  auto command = CGameCommand::Init(world, code, 1);
  command->rec.arg0 = position;
  command->rec.arg1 = a1;
  command->rec.arg2 = a2;
  CGameCommand::Post(world, std::move(command), false);
}

// Moves the clock one tick past the window before draining, so that commands posted at the old
// tick have come due: with a window of 5, the first drain goes from tick 1 to tick 7.
void Drain(CWorld& world) {
  StoreCurrentTick(world, LoadCurrentTick(world) + world.gameState.tickWindow + 1);
  DrainCommandQueue(world);
}

// Step i runs south from (2 x (i / 499), i % 499).
void BM_LinkSteps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CWorld> world = MakeWorld();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      // A column takes kHeight - 1 steps because each step also needs the row below: i = 498 links
      // rows 498 and 499, and i = 499 starts again at column 2, row 0. Using even columns only
      // keeps neighbouring runs apart.
      const int column = 2 * (i / (kHeight - 1));
      const int row = i % (kHeight - 1);
      // One link is posted from both ends, 4 on the northern hex and 1 on the southern. The
      // southern hex is the next step's northern one, so within a column a step adds one new hex.
      PostHexCommand(*world, command_code::kPlaceHexLink, PackHexPosition(column, row), kLinkKindFirst, 4);
      PostHexCommand(*world, command_code::kPlaceHexLink, PackHexPosition(column, row + 1), kLinkKindFirst, 1);
      // Draining every 100 steps keeps the queue at 200 new commands or fewer, and its cost is
      // part of the measured time.
      if (i % 100 == 99) Drain(*world);
    }
    Drain(*world);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // The inverted rate gives seconds per step: a run of 50 ms shows as 5 microseconds.
  state.counters["per_step"] = benchmark::Counter(
      static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// One iteration per repetition stops the library from adding iterations, each with its own costly
// untimed world; the spread comes from the five repetitions.
BENCHMARK(BM_LinkSteps)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CentrePlacements(benchmark::State& state) {
  // The command's arguments are integers, so the float travels as its bit pattern, 0x3F800000; a
  // plain conversion would send the integer 1.
  const int32_t one = std::bit_cast<int32_t>(1.0f);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CWorld> world = MakeWorld();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      // Fills rows 1 to 10 from the left, one hex per placement: i = 2500 lands on column 500, row
      // 3.
      PostHexCommand(*world, command_code::kPlaceUnit, PackHexPosition(i % kWidth, 1 + i / kWidth), kCentreType, one);
      if (i % 100 == 99) Drain(*world);
    }
    Drain(*world);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_placement"] = benchmark::Counter(
      static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CentrePlacements)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
