#pragma once
// The colour the map gives a region's hexes: its "regioncolor", or its "playercolor:" entry when it
// has none (or for a number with no region).
#include <array>
#include <cstdint>

#include "data/game_options.h"
#include "world/world.h"

// The colours of the local region's relation classes toward another region: own, allied, other,
// at war (the capital stars, the strips beside the unit bars).
inline constexpr std::array<uint32_t, 4> kRelationColours = {0xFF00FF00u, 0xFF4FFFFFu, 0xFFFFFF00u, 0xFFFF0000u};

inline uint32_t OwnerColour(const CWorld& world, int owner) {
  const uint8_t index = static_cast<uint8_t>(owner);
  const CRegion* region = world.playerSlots[index];
  if (region != nullptr && region->regionColor != 0) return region->regionColor;
  return Options().playerColors[index];
}
