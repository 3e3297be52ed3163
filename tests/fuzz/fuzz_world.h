#pragma once
// The world of the fuzz targets that receive what peers send: two active regions on a small map,
// region 1 played here.
#include <memory>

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
