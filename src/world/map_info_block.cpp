/*
 * Converts the fixed name field to and from strings.
 */
#include "world/map_info_block.h"

#include <algorithm>
#include <cstring>

std::string MapInfoBlock::MapName() const { return std::string(mapName, strnlen(mapName, sizeof mapName)); }

void MapInfoBlock::SetMapName(std::string_view name) {
  // Cleared first: the copy leaves the last byte alone, so it stays zero.
  std::memset(mapName, 0, sizeof mapName);
  std::memcpy(mapName, name.data(), std::min(name.size(), sizeof mapName - 1));
}
