#pragma once
// Lays out ".MAPX" bytes field by field from the file's byte layout, compressing with the LZO library
// directly, so that tests of the map reader do not lean on the map writer. Fields left as they are
// make a valid file; changing one makes the damaged file a test needs.
#include <cstdint>
#include <optional>
#include <vector>

struct MapxImageBuilder {
  uint32_t width = 8;
  uint32_t height = 6;
  std::optional<uint32_t> cellCount;  // width x height unless set
  uint32_t headerSize = 336;
  uint32_t cellRecordSize = 16;
  uint32_t cellEntrySize = 4;
  uint32_t hexSize = 0;
  float scale = 0.0f;
  uint32_t mapFlags = 0;
  uint32_t fileChecksum = 0;
  uint32_t mainOffset = 2048;
  // 16 bytes per cell, then 4 per cell; sized (and zero-filled) to the map when shorter.
  std::vector<uint8_t> cells;
  std::vector<uint32_t> entries;
  int payloadDelta = 0;                  // bytes added to (or cut from) the packed cell block
  std::optional<uint32_t> storedSize;    // the stored size written in the header unless set
  std::vector<uint8_t> legacy;           // unpacked bytes of a legacy block (none when empty)

  std::vector<uint8_t> Build() const;
};

// Little-endian field writers shared by tests that damage images.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset);
