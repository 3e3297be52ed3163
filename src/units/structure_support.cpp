/*
 * Adds up what the owner's units on a hex and its six neighbours contribute, and notes whether one
 * of those hexes carries the support flag. Cell occupancy, owner and flags are tested first, so
 * unit stacks are walked only on hexes that can contribute. WearStructure multiplies the daily
 * wear by the resulting weight, so a larger weight wears a structure faster.
 */
#include "units/structure_support.h"

#include <algorithm>
#include <cmath>

#include "world/cell_position.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint8_t kSupplyingHex = 0x10;   // cell flag: the hex carries supplying units
constexpr uint8_t kSupportingHex = 0x20;  // cell flag: the hex supports the structures next to it
constexpr uint32_t kNotOrdinary = unit_flags::kStructure | 0x100;
constexpr uint32_t kOrderKindBits = 0xFFFF00;  // confirmed order word 11
constexpr float kContributionScale = 0.02f;

// Falls linearly as float152 rises and is zero from 1.0 upward: with both factors at 1, strength
// 50 and float152 0.5 it gives 0.5 * 50 * 0.02 = 0.5.
float Contribution(const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  return rec.qualityFactors[0] * rec.strength * rec.qualityFactors[2] * std::max(0.0f, 1.0f - rec.float152) *
         kContributionScale;
}

}  // namespace

StructureSupport StructureSupportAt(CWorld& world, uint32_t cell, int owner) {
  StructureSupport support;
  const uint32_t position = CellPosition(world.map, cell);
  float sum = 1.0f;
  for (int direction = -1; direction < kDirectionCount; ++direction) {
    const uint32_t at = direction < 0 ? position : world.map.Neighbour(position, direction);
    const std::optional<uint32_t> index = world.map.CellIndexOf(at);
    if (!index) continue;
    const HexCell& hex = *world.map.Cell(*index);
    const uint8_t occupancy = hex.LoadOccupancy();
    if ((occupancy & hex_occupancy::kCategoryBits) == 0 || hex.LoadOwner() != owner) continue;
    const uint8_t flags = hex.LoadCellFlags();
    if ((flags & kSupportingHex) != 0) support.supported = true;
    if ((flags & kSupplyingHex) == 0 || (occupancy & 0x1) == 0) continue;
    world.ForEachUnitOnHex(*index, [&](CUnitList& unit) {
      if ((unit.rec.flags & kNotOrdinary) == 0 && unit.rec.owner == owner && unit.type != nullptr &&
          (unit.type->typeFlags & unit_type_flags::kSupportsStructures) != 0 &&
          (unit.rec.confirmedOrders.word[11] & kOrderKindBits) == 0)
        sum += Contribution(unit);
      return true;
    });
  }
  // The root damps large sums: 1.0 plus contributions of 3.0 gives 2.0, not 4.0.
  support.weight = sum > 1.0f ? std::sqrt(sum) : sum;
  return support;
}
