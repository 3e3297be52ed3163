#pragma once
// A unit's place in the schedule tables as a game part stores it, in the unit record's schedule slot
// (432), which holds no address here: 0 for none; else bit 31, the table in bits 29..30, the kind in
// bits 26..28, the region in bits 18..25 and the entry index (from 1) in bits 0..17. Files thus carry
// the lists' membership and order, which a loaded game needs to play on exactly.
#include <cstdint>
#include <optional>

#include "units/unit_schedule.h"

namespace schedule_place_word {
inline constexpr uint32_t kPresent = 0x80000000;
inline constexpr uint32_t kIndexMask = 0x3FFFF;
inline constexpr int kRegionShift = 18;
inline constexpr int kKindShift = 26;
inline constexpr int kTableShift = 29;
}  // namespace schedule_place_word

// The word for a place; 0 for an index the word cannot hold.
inline uint32_t SchedulePlaceWord(const UnitSchedulePlace& place) {
  namespace w = schedule_place_word;
  if (place.index == 0 || place.index > w::kIndexMask) return 0;
  return w::kPresent | static_cast<uint32_t>(place.table) << w::kTableShift |
         static_cast<uint32_t>(place.kind) << w::kKindShift | static_cast<uint32_t>(place.region) << w::kRegionShift |
         place.index;
}

// The place a word names; nothing for 0 or a word that names no list of the tables.
inline std::optional<UnitSchedulePlace> SchedulePlaceOfWord(uint32_t word) {
  namespace w = schedule_place_word;
  if ((word & w::kPresent) == 0) return std::nullopt;
  const UnitSchedulePlace place{static_cast<int>(word >> w::kTableShift & 0x3),
                                static_cast<int>(word >> w::kRegionShift & 0xFF),
                                static_cast<int>(word >> w::kKindShift & 0x7), word & w::kIndexMask};
  if (place.table >= UnitScheduleTables::kTables || place.kind >= UnitScheduleTables::kKinds || place.index == 0)
    return std::nullopt;
  return place;
}
