/*
 * Moves whole points of a unit's strength into a region's reserve.
 */
#include <algorithm>
#include <cmath>

#include "units/unit_transfer.h"
#include "world/unit.h"

void CUnitList::ReturnToReserve(CWorld& world, int region, uint32_t most) {
  const float rounded = std::round(rec.strength);
  const uint32_t held = rounded > 0.0f ? static_cast<uint32_t>(rounded) : 0;
  const uint32_t moved = std::min(most, held);
  if (moved == 0) return;
  AddStrengthToReserve(world, region, rec.typeNumber, static_cast<float>(moved), this);
  rec.strength -= static_cast<float>(moved);
  // Rounding can move more than was held: 2.6 gives 3, and the -0.4 left becomes 0.
  if (rec.strength < 1.0f) rec.strength = 0.0f;
}
