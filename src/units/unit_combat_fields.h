#pragma once
// The unit record's fields and the unit-type readings that fighting uses, under the names of what
// they hold. Quality factors: A readiness (128), B training (132), C morale (136), D disorder (152),
// E experience (156). The combat values: the base value (44) from the qualities and the strength,
// and the effective value (48), the base value lowered by disorder.
#include <cstdint>
#include <cstring>

#include "world/unit_record.h"
#include "world/unit_type.h"

inline float& QualityA(UnitRecord& rec) { return rec.qualityFactors[0]; }
inline float& QualityB(UnitRecord& rec) { return rec.qualityFactors[1]; }
inline float& QualityC(UnitRecord& rec) { return rec.qualityFactors[2]; }
inline float& QualityD(UnitRecord& rec) { return rec.float152; }
inline float& QualityEField(UnitRecord& rec) { return rec.float156; }
inline float BaseCombatValue(const UnitRecord& rec) { return rec.attack; }
inline float EffectiveCombatValue(const UnitRecord& rec) { return rec.defence; }
// Output waiting to be spawned at a facility (the float at 148).
inline float& PendingOutput(UnitRecord& rec) { return rec.copyCount; }
// Units this unit destroyed.
inline uint32_t& KillCount(UnitRecord& rec) { return rec.word168; }
// The three stocks in record order: products (the fuel that movement and turning pay from), supplies
// (what a shot and the taking of hexes cost), cargo (carried for others, handed out).
inline float& ProductStock(UnitRecord& rec) { return rec.stocks[0]; }
inline float& SupplyStock(UnitRecord& rec) { return rec.stocks[1]; }
inline float& CargoStock(UnitRecord& rec) { return rec.stocks[2]; }
inline float ProductStock(const UnitRecord& rec) { return rec.stocks[0]; }
inline float SupplyStock(const UnitRecord& rec) { return rec.stocks[1]; }
inline float CargoStock(const UnitRecord& rec) { return rec.stocks[2]; }

inline uint32_t EngagedHex(const UnitRecord& rec) {
  return static_cast<uint16_t>(rec.engagedColumn) | static_cast<uint32_t>(static_cast<uint16_t>(rec.engagedRow)) << 16;
}
inline void SetEngagedHex(UnitRecord& rec, uint32_t hex) {
  rec.engagedColumn = static_cast<int16_t>(hex & 0xFFFF);
  rec.engagedRow = static_cast<int16_t>(hex >> 16);
}

// A unit in the reserve (confirmed order word 15): not on the map, neither fired at nor struck.
inline bool InReserve(const UnitRecord& rec) { return (LoadUnitField(rec.confirmedOrders.word[15]) & 0x1u) != 0; }
// The hex a unit fights from as far as ground goes: an aircraft's base (order word 4) when it has
// one, else where it stands.
inline uint32_t FightReferenceHex(const UnitRecord& rec) {
  const uint32_t base = rec.confirmedOrders.word[4];
  if (rec.branch == 1 && base != 0) return base;
  return static_cast<uint16_t>(rec.column) | static_cast<uint32_t>(static_cast<uint16_t>(rec.row)) << 16;
}

// Unit flags that fighting reads and writes.
namespace combat_flags {
inline constexpr uint32_t kCoverPresence = 0x10;  // takes cover where the hex holds a structure
inline constexpr uint32_t kCoverTerrain = 0xE;    // takes cover in terrain of the same cover bits
inline constexpr uint32_t kHuntsSurfaced = 0x80;  // a kind-5 unit that found a kind-4 or surfaced prey
inline constexpr uint32_t kTurned = 0x100;
inline constexpr uint32_t kFatigued = 0x40000;  // does not back away from a lost fight
inline constexpr uint32_t kExposed = 0x80000;   // the reduced-speed mode of a unit that gave itself away
inline constexpr uint32_t kNoTrespassFire = 0x400000;
inline constexpr uint32_t kTargetBits = 0x80080;  // cleared with the target
}  // namespace combat_flags

// Type flag bits that fighting reads (bit n of the word is 1 << n).
namespace combat_type_flags {
inline constexpr uint32_t kFacility = unit_type_flags::kStructure;       // fights from where it stands
inline constexpr uint32_t kExpendable = unit_type_flags::kPooled;        // spent on its strike, no news
inline constexpr uint32_t kOwnerRange = unit_type_flags::kVariantClass;  // ranges scaled by the owner
inline constexpr uint32_t kSecondRangeFactor = 0x8;
inline constexpr uint32_t kBase = 0x10;             // a base: hit only by attached units at full value
inline constexpr uint32_t kFixedFacing = 0x20;      // keeps its facing when it fires
inline constexpr uint32_t kCoverHalved = 1u << 30;  // loses half its cover after it moved
inline constexpr uint32_t kHarbourDefence = 0x4;    // second flag word: a facility that triples air defence
}  // namespace combat_type_flags

// The type's readings for fighting. Attack ratings: the twelve 16-bit words from offset 100, one per
// target kind. Defence ratings: four 16-bit words, one per attack mode (UnitTypeRecord::
// defenceRatings). Ranges: the four floats of data column 36 for target classes 0..3 (categories);
// class 4 (placed units) is shot at with the ground reach. The facility's site value: the word at 126,
// the defence its hex takes from it. The stealth byte: byte 152. The sound of the type's loss: the
// fourth byte of data column 105 (its sounds: firing, strike, anti-air, loss).
inline uint16_t AttackRating(const UnitType& type, int kind) {
  uint16_t rating = 0;
  std::memcpy(&rating, reinterpret_cast<const uint8_t*>(&type) + offsetof(UnitTypeRecord, statWords) + 2 * kind, 2);
  return rating;
}
inline uint16_t DefenceRating(const UnitType& type, int mode) { return type.defenceRatings[mode]; }
inline float WeaponRange(const UnitType& type, int targetClass) {
  return type.agedValues[targetClass >= 0 && targetClass < 4 ? targetClass : 0];
}
inline uint16_t SiteValue(const UnitType& type) { return type.word126; }
inline uint8_t StealthByte(const UnitType& type) { return type.byte152; }
inline uint8_t LossSound(const UnitType& type) { return type.bytes184[3]; }
inline float SupplyNeedPerElement(const UnitType& type) { return type.supplyNeed; }
