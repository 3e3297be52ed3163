#pragma once
// What a typed unit lacks of a full load at its strength: the products (its type's product need per
// element) and the supplies (the room its supplies may fill, LoadAdjustedValue). The replenishment
// from the region and the hand-outs of neighbouring units fill the same shortfalls.
#include <algorithm>

#include "units/unit_combat_fields.h"
#include "units/unit_stack_values.h"
#include "world/unit.h"
#include "world/unit_type.h"

inline float ProductShortfall(const CUnitList& unit) {
  return std::max(0.0f, unit.type->productNeed * unit.rec.strength - ProductStock(unit.rec));
}

inline float SupplyShortfall(CWorld& world, const CUnitList& unit) {
  return std::max(0.0f, LoadAdjustedValue(world, unit) - SupplyStock(unit.rec));
}
