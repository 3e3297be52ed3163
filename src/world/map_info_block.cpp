#include "world/map_info_block.h"

#include <cstring>

std::string MapInfoBlock::MapName() const { return std::string(mapName, strnlen(mapName, sizeof mapName)); }
