#pragma once
// The colour the map gives a region's hexes: its "regioncolor", or its "playercolor:" entry when it
// has none (or for a number with no region).
#include <cstdint>

#include "data/game_options.h"
#include "world/world.h"

inline uint32_t OwnerColour(const CWorld& world, int owner) {
  const uint8_t index = static_cast<uint8_t>(owner);
  const CRegion* region = world.playerSlots[index];
  if (region != nullptr && region->regionColor != 0) return region->regionColor;
  return Options().playerColors[index];
}
