#pragma once
// A terrain type: one 768-byte stored record of the world's terrain table (256 entries), filled
// from the terrain data file ("TERRAIN", "TERRAINTEXT"). Each carries its cell of the 512 x 512
// terrain atlas in its last four words. Data column n below counts the columns of a "TERRAIN" line
// from 1 (the name), arrays counting as one column. The name lives beside the record in TerrainType.
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int kTerrainGroupCount = 16;

struct TerrainTypeRecord {
  uint32_t nameText;          // 0: column 1 (TerrainType::name); a string-block offset in a file
  uint8_t bytes4[6];          // 4: columns 2..7
  uint8_t reserved10[2];
  int32_t values12[16];       // 12: column 8
  float factors76[4];         // 76: column 9
  int32_t words92[3];         // 92: columns 10..12
  uint32_t terrainFlags;      // 104: columns 13..18 (bits 0x1..0x20)
  int32_t counts108[4];       // 108: columns 19..22; 19 and 20 are added onto 21 and 22 when read
  // The 16 groups of 20 columns after column 22, stored column by column: group g's bytes are
  // groupBytes[k][g], its floats groupValues[k][g]; each of its two flag words takes bits 0x1 and
  // 0x4 from one pair of columns and 0x2 and 0x8 from another.
  uint8_t groupBytes[6][kTerrainGroupCount];    // 124
  float groupValues[6][kTerrainGroupCount];     // 220
  uint32_t groupFlags[2][kTerrainGroupCount];   // 604
  uint8_t reserved732[20];
  int32_t atlasLeft;          // 752
  int32_t atlasTop;           // 756
  int32_t atlasRight;         // 760
  int32_t atlasBottom;        // 764
};
static_assert(sizeof(TerrainTypeRecord) == 768);
static_assert(offsetof(TerrainTypeRecord, bytes4) == 4);
static_assert(offsetof(TerrainTypeRecord, values12) == 12);
static_assert(offsetof(TerrainTypeRecord, factors76) == 76);
static_assert(offsetof(TerrainTypeRecord, words92) == 92);
static_assert(offsetof(TerrainTypeRecord, terrainFlags) == 104);
static_assert(offsetof(TerrainTypeRecord, counts108) == 108);
static_assert(offsetof(TerrainTypeRecord, groupBytes) == 124);
static_assert(offsetof(TerrainTypeRecord, groupValues) == 220);
static_assert(offsetof(TerrainTypeRecord, groupFlags) == 604);
static_assert(offsetof(TerrainTypeRecord, atlasLeft) == 752);
static_assert(offsetof(TerrainTypeRecord, atlasBottom) == 764);

// A decoration variant (column group) is present when either layer names a decal or a mesh.
inline bool DecorationVariantPresent(const TerrainTypeRecord& terrain, int variant) {
  return (terrain.groupBytes[0][variant] | terrain.groupBytes[1][variant] | terrain.groupBytes[2][variant] |
          terrain.groupBytes[4][variant]) != 0;
}

struct TerrainType : TerrainTypeRecord {
  TerrainType() : TerrainTypeRecord{} {}

  std::string name;  // column 1, "TERRAINTEXT"
};
