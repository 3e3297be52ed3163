#pragma once
// The map part of a saved game: the bytes of a ".MAPX" file (the map header, then one compressed
// block of every cell followed by every cell's value entry), written and read from memory.
#include <span>
#include <vector>

#include "platform/result_codes.h"

class CWorld;

inline constexpr uint32_t kMapPartHeaderBlock = 2048;

// Lays out the world's map as a map file; the header in memory receives the stamp and block size.
ResultCode BuildMapPart(CWorld& world, std::vector<uint8_t>& out);

// Replaces the world's map with the one in `image`; the header keeps the checksum stored there.
// A refused image leaves the world without a map.
ResultCode LoadMapPart(CWorld& world, std::span<const uint8_t> image);
