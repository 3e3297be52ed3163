// Capturing hexes at war on a 1,000 by 500 map: 10,000 captures of hexes spread over the map, each
// with a populated hex and, on every tenth, a centre structure that changes sides. Quiet owner
// changes are measured the same way. Reported as time per capture (items/s inverted).
#include <benchmark/benchmark.h>

#include <memory>

#include "units/hex_capture.h"
#include "world/command_clock.h"
#include "world/hex_owner.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 500;
constexpr int kCaptures = 10000;
constexpr int kCentreType = 21003;

// Row (i / 100) * 4 + 2 and column (i % 100) * 9 + 3, as a cell index counted row by row: i = 250
// gives row 10, column 453, cell 10453. Each i below kCaptures has a cell of its own, and the
// last, 9999, is at row 398, column 894, inside the map.
uint32_t Target(int i) { return static_cast<uint32_t>((i / 100) * 4 + 2) * kWidth + (i % 100) * 9 + 3; }

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(kWidth, kHeight, 0);
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->refPopulation = 1e7f;
    region->confirmed.sharingFlags = 0x80;
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
  }
  // War is entered in both regions' sets, so it holds whichever side is asked.
  world->playerSlots[1]->confirmed.warSet.Add(2);
  world->playerSlots[2]->confirmed.warSet.Add(1);
  world->gameState.highestSlot = 2;
  world->gameState.localSlot = 1;
  world->localRegion = world->playerSlots[1];
  StoreCurrentTick(*world, 1);
  for (uint32_t i = 0; i < world->map.CellCount(); ++i) {
    world->map.Cell(i)->owner = 1;
    world->map.Cell(i)->terrain = 1;
    *world->map.ValueEntry(i) = 400;
  }
  UnitType& centre = world->unitTypes[kCentreType];
  centre.typeFlags = unit_type_flags::kStructure;
  centre.typeFlags2 = unit_type_flags2::kCentreType;
  centre.placementByte = 0x2;
  // Steps through the same i as the captures, so unit i + 1 stands on the hex that capture i
  // takes: capture 20 meets unit 21.
  for (int i = 0; i < kCaptures; i += 10) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = static_cast<uint32_t>(i + 1);
    unit->rec.typeNumber = kCentreType;
    // Points into the world's own type table, which must stay in place while the units live.
    unit->type = &centre;
    unit->rec.owner = 1;
    unit->rec.flags = unit_flags::kStructure;
    unit->rec.positionByte = kHexCentrePosition;
    unit->rec.strength = unit->rec.fullStrength = 1.0f;
    world->InsertUnitOnHex(Target(i), *world->AddUnit(std::move(unit)));
  }
  return world;
}

void BM_CaptureHex(benchmark::State& state) {
  for (auto _ : state) {
    // After one pass the target hexes no longer belong to region 1, so each iteration needs a new
    // world, built with the clock stopped.
    state.PauseTiming();
    std::unique_ptr<CWorld> world = MakeWorld();
    world->aiRequests.Reset();
    state.ResumeTiming();
    for (int i = 0; i < kCaptures; ++i) CaptureHex(*world, Target(i), 2, false, relation_mask::kAtWar, 0, false, false);
    state.PauseTiming();
    // Freed while the clock is stopped; left to the end of the scope, tearing down half a million
    // cells would be timed.
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCaptures);
}
BENCHMARK(BM_CaptureHex)->Unit(benchmark::kMillisecond);

void BM_SetHexOwner(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CWorld> world = MakeWorld();
    state.ResumeTiming();
    // Same hexes and same starting world as the captures, so the two times can be compared.
    for (int i = 0; i < kCaptures; ++i) SetHexOwner(*world, Target(i), 2, true);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCaptures);
}
BENCHMARK(BM_SetHexOwner)->Unit(benchmark::kMillisecond);

}  // namespace
