#pragma once
// A unit's place in the schedule tables as a game part stores it, in the unit record's schedule slot
// (432), which holds no address here: 0 for none; else bit 31, the table in bits 29..30, the kind in
// bits 26..28, the region in bits 18..25 and the entry index (from 1) in bits 0..17. Beside it the
// record's word at 444 (which no other rule uses) holds the entry's countdown: bit 31, the ticks
// waited in bits 16..23 and the delay in bits 0..15 (both 0 in memory). Files thus carry the lists'
// membership, order and countdowns, which a loaded game needs to take its units' turns at the ticks
// a game that was never saved takes them.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "world/unit_schedule.h"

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

// The countdown word of an entry's countdown.
inline uint32_t ScheduleCountdownWord(const UnitScheduleCountdown& countdown) {
  return schedule_place_word::kPresent | static_cast<uint32_t>(countdown.waited) << 16 | countdown.delay;
}

// The countdown a word holds; nothing for 0 (a file that does not store it: the entry starts due).
inline std::optional<UnitScheduleCountdown> ScheduleCountdownOfWord(uint32_t word) {
  if ((word & schedule_place_word::kPresent) == 0) return std::nullopt;
  const uint8_t waited = static_cast<uint8_t>(word >> 16 & 0xFF);
  return UnitScheduleCountdown{static_cast<uint16_t>(word & 0xFFFF), std::min<uint8_t>(waited, kMaxScheduleWaited)};
}
