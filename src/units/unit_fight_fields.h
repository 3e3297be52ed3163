#pragma once
// The unit record's and unit type's fields that the target searches and the fighting turns read
// under the names of what they hold.
#include <cstdint>

#include "world/unit_record.h"
#include "world/unit_type.h"

// Ticks since the unit's last ranged search (or an attached unit's last launch), at most 255 (394).
inline uint8_t& ReadyTicks(UnitRecord& rec) { return rec.bytes394[0]; }
inline constexpr uint8_t kReadyTicksCap = 255;
// Quality factor D (152): the disorder that lowers the unit's effective value, falling back to 0.
inline float& QualityD(UnitRecord& rec) { return rec.float152; }

// The supply stock and its need: short of supplies below 0.99 of the type's need per element times
// the strength.
inline float SupplyStock(const UnitRecord& rec) { return rec.stocks[1]; }
inline bool ShortOfSupply(const UnitType& type, const UnitRecord& rec) {
  return SupplyStock(rec) < type.value80 * rec.strength * 0.99f;
}

// The type's range against units of target category 0..3, in map distance units (0: it cannot
// engage them): the four floats before the first flag word.
inline float TypeRangeFor(const UnitType& type, int category) { return type.agedValues[category]; }
// The type's turnaround rating: it shortens attached units' turnarounds and the search intervals.
inline int TurnaroundRating(const UnitType& type) { return type.initiativeByte; }
