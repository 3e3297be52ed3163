#pragma once
// The combat values a unit fights with, worked out from its type, its state, its owner and the hex
// it stands on. Derived state: the unit owns it beside its record, it is never stored, and it is
// rebuilt whenever it no longer answers to the unit's inputs (units/unit_combat_profile.h).
#include <array>
#include <cstdint>

struct TerrainType;

// Target kinds index the attack values (a unit's type kind, with the exceptions of
// units/unit_combat_profile.h); attack modes index the defence values.
inline constexpr int kTargetKindCount = 12;
namespace attack_mode {
inline constexpr int kDirect = 0;
inline constexpr int kAir = 1;
inline constexpr int kStrike = 2;     // an area strike on a hex
inline constexpr int kFortified = 3;  // a ground unit dug in on a built-up hex
inline constexpr int kCount = 4;
}  // namespace attack_mode

// What the profile was built from: it answers for the unit only while all of these stand.
struct CombatProfileInputs {
  uint32_t hex = 0;
  uint32_t flags = 0;  // the unit flags the profile reads
  uint32_t reserve = 0;
  uint16_t typeNumber = 0;
  uint8_t owner = 0;
  uint8_t combatBonus = 0;
  float strength = 0.0f;
  float baseValue = 0.0f;
  float effectiveValue = 0.0f;
  uint32_t facility = 0;  // the stored identity of the facility that lends the hex its site value
  bool operator==(const CombatProfileInputs&) const = default;
};

struct UnitCombatProfile {
  std::array<float, kTargetKindCount> attackByTargetKind{};  // against a target of each kind
  std::array<float, attack_mode::kCount> defenceByMode{};    // against an attack of each mode
  float fortifiedAttack = 0.0f;                              // against a dug-in ground unit
  int64_t cell = -1;                                         // the cell the unit stood on
  const TerrainType* terrain = nullptr;                      // that cell's terrain
  CombatProfileInputs inputs;
};
