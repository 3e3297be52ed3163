// One daily hex pass over a 1,000 by 500 map held by 200 regions: every hex valued and classed, one
// in 40 developed with a centre structure under work, one in 200 a city, one in 100 with a link under
// construction, and undeveloped border hexes with a second region.
#include <benchmark/benchmark.h>

#include <memory>

#include "regions/daily_map_pass.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace {

// MakeWorld builds the map once, outside the timing, and BM_DailyMapPass runs DailyMapPass on that
// same world again and again, so each pass starts from what the one before it left. The marks on a
// hex follow from its cell number or column by remainders, so the layout is identical in each run.
// Throughput counts hexes, 500,000 a pass.
constexpr int kWidth = 1000;
constexpr int kHeight = 500;
// Region numbers are stored in single bytes (owner, secondRegion, regionNumber), so this can't go
// above 255.
constexpr int kRegions = 200;
constexpr int kCentreType = 21003;
constexpr int kLinkType = 21903;

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(kWidth, kHeight, 0);
  world->header.hexSize = 10;
  world->header.scale = 1.0f;
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->treasury = 1e9f;
    region->gdpc = 1.0f;
    region->priceIndex = 1.0f;
    region->socialEffects[2] = 1.0f;
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
  }
  world->gameState.highestSlot = kRegions;
  world->gameState.localSlot = 1;
  world->gameState.batchCounter = 5;
  world->localRegion = world->playerSlots[1];
  StoreCurrentTick(*world, 1);
  UnitType& centre = world->unitTypes[kCentreType];
  centre.typeFlags = unit_type_flags::kStructure;
  centre.typeFlags2 = unit_type_flags2::kCentreType;
  centre.baseValue = 5.0f;
  centre.weight = 0.5f;
  world->unitTypes[kLinkType].baseValue = 5.0f;
  uint32_t id = 1;
  for (uint32_t cell = 0; cell < world->map.CellCount(); ++cell) {
    HexCell& hex = *world->map.Cell(cell);
    const uint32_t column = cell % kWidth;
    // Each region holds a strip five columns wide over the full height: columns 0 to 4 go to
    // region 1, columns 995 to 999 to region 200.
    hex.owner = static_cast<uint8_t>(1 + (column / 5) % kRegions);
    hex.terrain = static_cast<uint8_t>(1 + cell % 3);
    hex.theatre = static_cast<uint8_t>(cell % 7);
    hex.theatreArea = static_cast<uint8_t>(cell % 64);
    *world->map.ValueEntry(cell) = 400 + (cell % 50) * 4;
    // The first column of a strip names the next region: column 5, owned by region 2, gets 3, and
    // column 995 wraps round to 1.
    if (column % 5 == 0) hex.secondRegion = static_cast<uint8_t>(1 + (column / 5 + 1) % kRegions);
    if (cell % 200 == 0) hex.SetCellFlagBits(hex_cell_flags::kCity);
    // As 40 divides the width, these are the same columns in every row (1, 41, 81 and so on),
    // 12,500 units in all. None is a strip's first column, so no hex has both a unit and a second
    // region.
    if (cell % 40 == 1) {
      hex.coverage = 30;
      auto unit = std::make_unique<CUnitList>();
      unit->rec.id = id++;
      unit->rec.typeNumber = kCentreType;
      unit->type = &centre;
      unit->rec.owner = hex.owner;
      unit->rec.flags = unit_flags::kStructure;
      unit->rec.positionByte = kHexCentrePosition;
      unit->rec.column = static_cast<int16_t>(column);
      unit->rec.row = static_cast<int16_t>(cell / kWidth);
      unit->rec.strength = 0.5f;
      unit->rec.fullStrength = 1.0f;
      world->InsertUnitOnHex(cell, *world->AddUnit(std::move(unit)));
    }
    if (cell % 100 == 1) {
      hex.StoreLinkSlot(0, static_cast<uint8_t>(0x80 | (6 << 3) | 1));
      hex.StoreLinkFlags(true, 0x5);
      hex.StoreLinkFlags(false, 0x5);
    }
  }
  return world;
}

void BM_DailyMapPass(benchmark::State& state) {
  std::unique_ptr<CWorld> world = MakeWorld();
  for (auto _ : state) DailyMapPass(*world, DailyMapPassOptions{});
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DailyMapPass)->Unit(benchmark::kMillisecond);

}  // namespace
