#pragma once
// A starting relation of a region toward another ("CVPREL"): a 24-byte row appended to the world's
// relation rows.
#include <cstddef>
#include <cstdint>

struct RegionRelationRow {
  int32_t regionId;   // 0: the region of the section
  int32_t values[2];  // 4: columns 0 and 1
  float factors[3];   // 12: columns 2..4
};
static_assert(sizeof(RegionRelationRow) == 24);
static_assert(offsetof(RegionRelationRow, factors) == 12);

// A region id and a 16-bit value ("REGIONTECHS", "REGIONUNITDESIGNS"), kept as one 4-byte element
// with the id in the low half.
struct RegionIdPair {
  uint16_t regionId;
  uint16_t value;

  uint32_t Packed() const { return regionId | static_cast<uint32_t>(value) << 16; }
};
