#pragma once
// The supply a unit lives on: whether it is short of it, and whether it has to draw stocks from its
// region to go on at all. The occupation, the full order's resupply wish and the break-off rules all
// ask the same questions, so they share these answers.
#include <cstdint>

#include "units/unit_combat_fields.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace unit_supply {
inline constexpr float kShortMargin = 0.99f;
inline constexpr uint32_t kAlwaysResupplies = 1u << 29;  // type flag: a type that never lives off the land
inline constexpr uint32_t kFatigued = 0x40000;           // unit flag
}  // namespace unit_supply

// The supplies a typed unit needs at its strength, with the margin that keeps a unit topped up to
// within 1 % from counting as short.
// A move order's immediate pass asks this on the posting thread while the unit's turn changes the
// strength and the stocks: both are read atomically.
inline float SupplyNeed(const CUnitList& unit, const UnitType& type) {
  return type.supplyNeed * LoadUnitField(unit.rec.strength) * unit_supply::kShortMargin;
}
inline float SupplyNeed(const CUnitList& unit) { return SupplyNeed(unit, *unit.type); }

// A typed unit holding less supply than it needs.
inline bool ShortOfSupplies(const CUnitList& unit, const UnitType& type) {
  return SupplyNeed(unit, type) > LoadUnitField(unit.rec.stocks[1]);
}
inline bool ShortOfSupplies(const CUnitList& unit) { return ShortOfSupplies(unit, *unit.type); }

// A unit of `type` that must be stocked by its region before it can go on: a type that always is, a
// unit short of supplies, a type that holds neither products nor supplies, or a fatigued
// unit. The type is passed so a posting thread can use the one it loaded.
inline bool MustDrawStocks(const CUnitList& unit, const UnitType& type) {
  return (type.typeFlags & unit_supply::kAlwaysResupplies) != 0 || ShortOfSupplies(unit, type) ||
         (type.productNeed == 0.0f && type.supplyCapacity == 0.0f) ||
         (LoadUnitField(unit.rec.flags) & unit_supply::kFatigued) != 0;
}
