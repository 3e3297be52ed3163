#pragma once
// The header of a map file, kept in memory as the head of the world: the map's size, wrap mode and
// scale are read from here by the whole program (336 bytes, stored byte for byte).
#include <cstddef>
#include <cstdint>

#include "world/stored_date_time.h"

// Bits of MapxHeader::mapFlags.
namespace map_flags {
inline constexpr uint32_t kWorldImagery = 0x1;  // the map is drawn from world imagery, not terrain tiles
inline constexpr uint32_t kWrapColumns = 0x2;  // columns wrap modulo the width; rows never wrap
}  // namespace map_flags

// Header words that every map file carries and no reader uses.
inline constexpr uint32_t kMapxWord4 = 768;
inline constexpr uint32_t kMapxWord16 = 19792272;

struct MapxHeader {
  uint32_t headerSize;            // 0: 336
  uint32_t word4;                 // 4: 768
  uint32_t cellRecordSize;        // 8: 16
  uint32_t cellEntrySize;         // 12: 4
  uint32_t word16;                // 16: 19,792,272
  uint8_t unused20[12];           // 20
  StoredDateTime written;         // 32
  uint8_t unused44[4];            // 44
  uint32_t hexSize;               // 48: distance across one hex in game units
  float scale;                    // 52
  float scaleRoot;                // 56: square root of the scale
  uint32_t width;                 // 60: columns
  uint32_t height;                // 64: rows
  uint32_t cellCount;             // 68: width x height
  uint8_t unused72[4];            // 72
  uint32_t mapFlags;              // 76: map_flags
  uint8_t unused80[24];           // 80
  char imageryName[100];          // 104
  char dataFileName[108];         // 204
  uint32_t fileChecksum;          // 312
  uint32_t word316;               // 316
  uint32_t legacyUnpackedBound;   // 320
  uint32_t mainBlockOffset;       // 324: 2048
  uint32_t mainBlockStoredSize;   // 328
  uint32_t legacyBlockStoredSize; // 332
};

// The header of a world without a map: sizes and fixed words set, everything else 0.
inline MapxHeader DefaultMapxHeader() {
  MapxHeader header{};
  header.headerSize = sizeof(MapxHeader);
  header.word4 = kMapxWord4;
  header.cellRecordSize = 16;
  header.cellEntrySize = 4;
  header.word16 = kMapxWord16;
  return header;
}

static_assert(sizeof(MapxHeader) == 336);
static_assert(offsetof(MapxHeader, written) == 32);
static_assert(offsetof(MapxHeader, hexSize) == 48);
static_assert(offsetof(MapxHeader, scale) == 52);
static_assert(offsetof(MapxHeader, scaleRoot) == 56);
static_assert(offsetof(MapxHeader, width) == 60);
static_assert(offsetof(MapxHeader, height) == 64);
static_assert(offsetof(MapxHeader, cellCount) == 68);
static_assert(offsetof(MapxHeader, mapFlags) == 76);
static_assert(offsetof(MapxHeader, imageryName) == 104);
static_assert(offsetof(MapxHeader, dataFileName) == 204);
static_assert(offsetof(MapxHeader, fileChecksum) == 312);
static_assert(offsetof(MapxHeader, mainBlockOffset) == 324);
static_assert(offsetof(MapxHeader, mainBlockStoredSize) == 328);
static_assert(offsetof(MapxHeader, legacyBlockStoredSize) == 332);
