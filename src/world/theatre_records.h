#pragma once
// The scenario's theatres (32) and theatre areas (2,048 = 32 x 64): stored records, carried byte for
// byte; their texts live beside them. Theatres are filled from the data files ("THEATRES",
// "THEATRESTEXT", rows 1..31).
#include <cstddef>
#include <cstdint>
#include <string>

struct StoredTheatre {
  uint32_t nameSlot;    // 0: TheatreRecord::name
  uint32_t secondSlot;  // 4: TheatreRecord::secondText
  int32_t value8;       // 8: the integer column
  int16_t words12[2];   // 12: the two 16-bit columns of "THEATRES"
  uint8_t bytes16[336];
};
static_assert(sizeof(StoredTheatre) == 352);
static_assert(offsetof(StoredTheatre, value8) == 8);
static_assert(offsetof(StoredTheatre, words12) == 12);

struct TheatreRecord : StoredTheatre {
  TheatreRecord() : StoredTheatre{} {}

  std::string name;
  std::string secondText;
};

struct TheatreAreaRecord {
  uint32_t nameText;    // 0
  uint8_t bytes4[360];
};
static_assert(sizeof(TheatreAreaRecord) == 364);

inline constexpr int kTheatreCount = 32;
inline constexpr int kTheatreAreaCount = 2048;
