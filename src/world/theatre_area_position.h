#pragma once
// A theatre area's reference hex: word 2 of its record, the position of the area's most valuable hex
// as the daily map pass last found it (0: none yet).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "world/theatre_records.h"

inline constexpr size_t kAreaPositionOffset = 8;

inline uint32_t AreaReferencePosition(const TheatreAreaRecord& area) {
  uint32_t position = 0;
  std::memcpy(&position, reinterpret_cast<const uint8_t*>(&area) + kAreaPositionOffset, sizeof position);
  return position;
}
