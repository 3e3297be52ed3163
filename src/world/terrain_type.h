#pragma once
// A terrain type: one 768-byte record of the world's terrain table (256 entries). Each carries its
// cell of the 512 x 512 terrain atlas in its last four words.
#include <cstddef>
#include <cstdint>

struct TerrainType {
  uint32_t nameText;      // 0: a string-block offset in a file, 0 in memory
  uint8_t bytes4[748];
  int32_t atlasLeft;      // 752
  int32_t atlasTop;       // 756
  int32_t atlasRight;     // 760
  int32_t atlasBottom;    // 764
};
static_assert(sizeof(TerrainType) == 768);
static_assert(offsetof(TerrainType, atlasLeft) == 752);
static_assert(offsetof(TerrainType, atlasBottom) == 764);
