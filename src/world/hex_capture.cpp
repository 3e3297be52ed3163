/*
 * Hands a hex to a new owner, returning 1, or 0 when the cell is missing, the taker inactive or
 * already owner.
 */
#include "world/hex_capture.h"

#include "world/world.h"

int32_t CaptureHex(CWorld& world, uint32_t cell, int newOwner, bool, uint32_t, int, bool, bool) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !RegionIsActive(world.PlayerRegion(newOwner), false) || hex->LoadOwner() == newOwner) return 0;
  hex->StoreOwner(static_cast<uint8_t>(newOwner));
  return 1;
}

void ReviewUnitsBoundForHex(CWorld&, uint32_t, bool, bool, int, int) {}
