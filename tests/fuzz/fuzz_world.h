#pragma once
// The worlds of the fuzz targets that receive what peers send or what game files bring: active
// regions on a small map, region 1 played here.
#include <memory>

#include "world/command_clock.h"
#include "world/world.h"

inline void BuildTwoRegionWorld(CWorld& world) {
  world.Reset();
  world.AllocateMap(4, 4, 0);
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = 2;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
}

// Four active regions on an 8 x 8 map (ids 10..40), the clock at tick 100 with a window of 5.
inline void BuildFourRegionWorld(CWorld& world) {
  world.commandQueue.Clear();
  world.Reset();
  world.AllocateMap(8, 8, 0);
  for (int number = 1; number <= 4; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->regionId = static_cast<uint16_t>(number * 10);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = 4;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
  world.gameState.tickWindow = 5;
  StoreCurrentTick(world, 100);
}
