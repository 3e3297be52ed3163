#pragma once
// The sighting grid's byte of a hex as the window thread reads it: the day's sweep writes the grid
// on the simulation's thread while the map is drawn.
#include <atomic>
#include <cstdint>

#include "world/world.h"

inline int LoadHexSight(const CWorld& world, uint32_t cellIndex) {
  return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(world.fogOfWarHexes[cellIndex])).load(std::memory_order_relaxed);
}
