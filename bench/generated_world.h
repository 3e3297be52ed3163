#pragma once
// The benchmarks' generated worlds, made from a seed: a medium world (400 x 200, 40 regions) and a
// large one (1,000 x 500, 200 regions), with the economy world's values (tests/support/economy_world.h).
#include <memory>
#include <random>

#include "sim/clock_pacing.h"
#include "support/economy_world.h"
#include "world/world.h"

inline constexpr uint8_t kGeneratedWaterTerrain = 4;
inline constexpr uint32_t kGeneratedWaterFlag = 0x1;

// A world of `regions` regions with the economy world's values, holding the map in vertical bands,
// one region a band; a tenth of the cells water; every cell's supply drawn from `seed`, a third of
// them high enough to spread. Each region's supply joins its own and its neighbours'.
inline std::unique_ptr<CWorld> MakeWorld(uint32_t width, uint32_t height, int regions, uint32_t seed) {
  auto world = std::make_unique<CWorld>();
  BuildEconomyWorld(*world, regions);
  world->FreeMap();
  world->AllocateMap(width, height, 0);
  GiveEconomy(*world);
  world->header.hexSize = 10;
  world->gameState.ticksLeftInDay = kTicksPerDay;
  world->terrainTypes[kGeneratedWaterTerrain].terrainFlags |= kGeneratedWaterFlag;
  std::mt19937 random(seed);
  for (uint32_t cell = 0; cell < world->map.CellCount(); ++cell) {
    HexCell& hex = *world->map.Cell(cell);
    const uint32_t column = cell % width;
    hex.owner = static_cast<uint8_t>(1 + column * static_cast<uint32_t>(regions) / width);
    hex.terrain = random() % 10 == 0 ? kGeneratedWaterTerrain : static_cast<uint8_t>(1 + random() % 3);
    hex.coverage = static_cast<uint8_t>(random() % 3 == 0 ? 100 + random() % 156 : random() % 7);
    hex.cellFlags = static_cast<uint8_t>(random() % 4);
  }
  for (int number = 1; number <= regions; ++number) {
    CRegion& region = *world->PlayerRegion(number);
    for (int other = number - 1; other <= number + 1; ++other) {
      if (other < 1 || other > regions) continue;
      region.confirmed.sharingSet13.Add(other);
      region.confirmed.sharingSet15.Add(other);
    }
  }
  return world;
}

inline std::unique_ptr<CWorld> MakeMediumWorld() { return MakeWorld(400, 200, 40, 1); }
inline std::unique_ptr<CWorld> MakeLargeWorld() { return MakeWorld(1000, 500, 200, 2); }
