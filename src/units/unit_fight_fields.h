#pragma once
// The unit record's and unit type's fields that the target searches and the fighting turns read
// under the names of what they hold, beside those of the combat (units/unit_combat_fields.h).
#include <cstdint>

#include "units/unit_combat_fields.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

// Ticks since the unit's last ranged search (or an attached unit's last launch), at most 255 (394).
inline uint8_t& ReadyTicks(UnitRecord& rec) { return rec.bytes394[0]; }
inline constexpr uint8_t kReadyTicksCap = 255;

// Short of supplies: below 0.99 of the type's need per element times the strength.
inline bool ShortOfSupply(const UnitType& type, const UnitRecord& rec) {
  return SupplyStock(rec) < SupplyNeedPerElement(type) * rec.strength * 0.99f;
}

// The type's turnaround rating: it shortens attached units' turnarounds and the search intervals.
inline int TurnaroundRating(const UnitType& type) { return type.initiativeByte; }
