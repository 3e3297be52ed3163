#pragma once
// The scenario's theatres (32) and theatre areas (2,048 = 32 x 64): stored records, carried byte for
// byte; their texts live beside them in the world.
#include <cstdint>

struct TheatreRecord {
  uint32_t nameText;    // 0
  uint32_t secondText;  // 4
  uint8_t bytes8[344];
};
static_assert(sizeof(TheatreRecord) == 352);

struct TheatreAreaRecord {
  uint32_t nameText;    // 0
  uint8_t bytes4[360];
};
static_assert(sizeof(TheatreAreaRecord) == 364);

inline constexpr int kTheatreCount = 32;
inline constexpr int kTheatreAreaCount = 2048;
