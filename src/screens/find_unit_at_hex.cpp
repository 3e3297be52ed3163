#include "screens/find_unit_at_hex.h"

#include <optional>

#include "screens/game_interface.h"
#include "world/hex_unit_queries.h"
#include "world/world.h"

int FindUnitAtHex(CGameInterface& gameInterface, CWorld& world, uint8_t position) {
  const std::optional<uint32_t> cell =
      gameInterface.selectedCell != nullptr ? world.map.IndexOfCell(gameInterface.selectedCell) : std::nullopt;
  CUnitList* structure = cell ? FindStructureOnHex(world, *cell, position) : nullptr;
  gameInterface.selectedStructure = structure;
  gameInterface.selectedUnitType = structure != nullptr ? structure->type : nullptr;
  gameInterface.selectedStructurePosition = structure != nullptr ? position : 0;
  return structure != nullptr ? position : 0;
}
