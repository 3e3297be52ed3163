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
  uint8_t bytes16[16];
  uint8_t regionFlags[256];  // 32: one flag byte per region number
  uint8_t counters[64];      // 288: cleared when a scenario is set up
};
static_assert(sizeof(StoredTheatre) == 352);
static_assert(offsetof(StoredTheatre, value8) == 8);
static_assert(offsetof(StoredTheatre, words12) == 12);
static_assert(offsetof(StoredTheatre, regionFlags) == 32);
static_assert(offsetof(StoredTheatre, counters) == 288);

struct TheatreRecord : StoredTheatre {
  TheatreRecord() : StoredTheatre{} {}

  std::string name;
  std::string secondText;
};

// Bit 7 of a region's flag byte in a theatre area: the region holds hexes of the area.
inline constexpr uint8_t kAreaHeldFlag = 0x80;

struct TheatreAreaRecord {
  uint32_t nameText;         // 0
  uint8_t bytes4[32];
  uint8_t regionFlags[256];  // 36: one flag byte per region number
  uint32_t localHexCount;    // 292: the area's hexes that count for the local player
  uint32_t unitCounts[4];    // 296: live units on the area's hexes by branch, counted at set-up
  uint8_t counters[52];      // 312
};
static_assert(sizeof(TheatreAreaRecord) == 364);
static_assert(offsetof(TheatreAreaRecord, regionFlags) == 36);
static_assert(offsetof(TheatreAreaRecord, localHexCount) == 292);
static_assert(offsetof(TheatreAreaRecord, unitCounts) == 296);

inline constexpr int kTheatreCount = 32;
inline constexpr int kTheatreAreaCount = 2048;
inline constexpr int kAreasPerTheatre = 64;
