// Emptying a structure that is worn out or destroyed, and what its hex loses with it.
#include <optional>

#include "units/hex_links.h"
#include "world/hex_unit_queries.h"
#include "world/unit.h"
#include "world/world.h"

void CUnitList::ClearAtHex(CWorld& world) {
  const uint8_t position = rec.positionByte;
  SetType(world, true, 0, position);
  const std::optional<uint32_t> cell = world.map.CellIndexOf(Position());
  if (!cell) return;
  if (position == kHexCentrePosition) {
    // The side structures go with their centre.
    for (uint8_t side = 0; side < kHexCentrePosition; ++side) {
      CUnitList* found = nullptr;
      world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
        if (!unit.IsLive() || !unit.IsStructure() || unit.rec.positionByte != side) return true;
        found = &unit;
        return false;
      });
      if (found != nullptr) found->ClearAtHex(world);
    }
  }
  HexCell& hex = *world.map.Cell(*cell);
  const size_t terrain = hex.TerrainIndex();
  const bool site = (terrain < world.terrainTypes.size() && world.terrainTypes[terrain].values12[0] != 0) ||
                    (hex.LoadCellFlags() & hex_cell_flags::kCity) != 0;
  // Links on a hex without a site hang on the structure: they go with it.
  if (!site) {
    RemoveHexLink(world, *cell, 0);
    RemoveHexLink(world, *cell, 1);
  }
  if ((hex.LoadOccupancy() & hex_occupancy::kCategoryBits) != 0) RecountHexCapabilities(world, *cell);
}
