#pragma once
// Whether a hex's owner is the local region or one of its own (a region whose parent it is), in
// game: there the passes read the working copy of a unit's orders, elsewhere the confirmed one.
#include <cstdint>

#include "world/region.h"
#include "world/world.h"

inline bool Friendly(const CWorld& world, bool game, uint8_t owner) {
  const CRegion* local = world.localRegion;
  if (!game || local == nullptr || owner == 0) return false;
  if (owner == local->regionNumber) return true;
  const CRegion* region = world.playerSlots[owner];
  return region != nullptr && region->parentRegion == local->regionId;
}
