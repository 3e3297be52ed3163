#pragma once
// A unit's fields as a thread other than the simulation thread reads them during a game (the screens,
// the map frame): each whole, through atomic access, since the simulation thread moves units, changes
// their owners and flags and rewrites their order blocks meanwhile (docs/threads.md). A record read
// field by field may mix two ticks.
#include <cstdint>

#include "world/unit.h"

namespace unit_reads {

// The hex position word: the column in the low 16 bits, the row in the high 16 bits.
inline uint32_t Position(const CUnitList& unit) {
  return static_cast<uint16_t>(LoadUnitField(unit.rec.column)) |
         static_cast<uint32_t>(static_cast<uint16_t>(LoadUnitField(unit.rec.row))) << 16;
}
inline uint8_t Owner(const CUnitList& unit) { return LoadUnitField(unit.rec.owner); }
inline uint32_t Flags(const CUnitList& unit) { return LoadUnitField(unit.rec.flags); }
inline uint16_t TypeNumber(const CUnitList& unit) { return LoadUnitField(unit.rec.typeNumber); }
inline const UnitType* Type(const CUnitList& unit) { return LoadUnitField(unit.type); }
// Word `index` (0..15) of the working order block; word 3 is the destination hex (0 = none).
inline uint32_t WorkingOrderWord(const CUnitList& unit, int index) {
  return LoadOrderWord(unit.rec.workingOrders, index & 15);
}

}  // namespace unit_reads
