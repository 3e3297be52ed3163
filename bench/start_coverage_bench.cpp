// The coverage flood of the game start on a large map (1,024 x 512 hexes): eight regions with eight
// facilities each, every facility reaching 255 steps. Reported as one whole pass per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "regions/start_passes.h"
#include "world/world.h"

namespace {

// Times InitRegionsForStart on a world that MakeWorld builds once, outside the measured loop. Each
// region is registered in its slot before its facilities are added to the world, put on their
// hexes and entered in the region's schedule list. Every pass runs on the same world, so it starts
// from the state the previous pass left.
constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 512;
constexpr int kRegions = 8;
constexpr int kFacilitiesPerRegion = 8;
constexpr int kFacilityType = 100;

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(kWidth, kHeight, 0);
  UnitType& facility = world->unitTypes[kFacilityType];
  facility.typeFlags = unit_type_flags::kStructure;
  facility.typeFlags2 = unit_type_flags2::kCentreType;
  facility.weight = 1.0f;
  uint32_t id = 0x01000001;
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->socialEffects[2] = 1.0f;
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
    for (int f = 0; f < kFacilitiesPerRegion; ++f) {
      auto unit = std::make_unique<CUnitList>();
      unit->rec.id = id++;
      unit->rec.typeNumber = kFacilityType;
      unit->type = &world->unitTypes[kFacilityType];
      unit->rec.owner = static_cast<uint8_t>(number);
      unit->rec.flags = unit_flags::kStructure;
      unit->rec.strength = 1.0f;
      // CellIndexOf's result is dereferenced below, so the position must lie on the map; the
      // remainders wrap it. Region 8's last facility (f = 7) gets column 1219 % 1024 = 195 and row
      // 563 % 512 + 1 = 52.
      unit->rec.column = static_cast<int16_t>((number * 120 + f * 37) % kWidth);
      unit->rec.row = static_cast<int16_t>((f * 61 + number * 17) % kHeight + 1);
      // Ownership moves to the world and unit is left empty, so the steps below use the returned
      // pointer.
      CUnitList* added = world->AddUnit(std::move(unit));
      world->InsertUnitOnHex(*world->map.CellIndexOf(added->Position()), *added);
      world->schedules.List(0, number, 5)->Add(*added);
    }
  }
  world->gameState.highestSlot = kRegions;
  return world;
}

void BM_StartCoverageFlood(benchmark::State& state) {
  auto world = MakeWorld();
  for (auto _ : state) {
    InitRegionsForStart(*world, 0);
    benchmark::DoNotOptimize(world->map.Cell(0)->coverage);
  }
}
BENCHMARK(BM_StartCoverageFlood)->Unit(benchmark::kMillisecond);

}  // namespace
