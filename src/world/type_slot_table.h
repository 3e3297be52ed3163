#pragma once
// The world's table of unit-type slot records: 40 groups of 22 records of 16 bytes. It holds what
// a game gathers while it runs and starts empty whenever a scenario or saved game is set up.
#include <array>
#include <cstdint>

struct TypeSlotRecord {
  uint8_t bytes[16];
};
static_assert(sizeof(TypeSlotRecord) == 16);

inline constexpr int kTypeSlotGroups = 40;
inline constexpr int kTypeSlotsPerGroup = 22;
using TypeSlotTable = std::array<TypeSlotRecord, kTypeSlotGroups * kTypeSlotsPerGroup>;
static_assert(sizeof(TypeSlotTable) == 880 * 16);
