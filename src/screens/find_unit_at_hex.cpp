/*
 * Looks up a structure on the selected cell and writes the unit, type and kind together, so a miss
 * also clears the earlier pick.
 */
#include "screens/find_unit_at_hex.h"

#include <optional>

#include "screens/game_interface.h"
#include "world/hex_unit_queries.h"
#include "world/world.h"

int FindUnitAtHex(CGameInterface& gameInterface, CWorld& world, uint8_t position) {
  const std::optional<uint32_t> cell =
      gameInterface.selectedHexCell != nullptr ? world.map.IndexOfCell(gameInterface.selectedHexCell) : std::nullopt;
  CUnitList* structure = cell ? FindStructureOnHex(world, *cell, position) : nullptr;
  gameInterface.selectedPlacedUnit = structure;
  gameInterface.selectedPlacedType = structure != nullptr ? structure->type : nullptr;
  // A structure found at position 0 gives 0 here as well, so only selectedPlacedUnit tells it from
  // a miss.
  gameInterface.selectedPlacedKind = structure != nullptr ? position : 0;
  return structure != nullptr ? position : 0;
}
