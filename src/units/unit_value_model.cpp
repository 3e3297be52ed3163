/*
 * Turns a type's four base figures into a worth at a given strength, and builds on it a unit's
 * combat value, its price and the overall display figure. Two routes start from TypeValueOfKind:
 * StrengthValue, behind CombatValue and ValueWithScale, raises kind 0 for small strengths, while
 * UnitTypeValueAgainst, behind the display figure, does not. Neither dates kind 0, so the callers
 * here multiply by DatedValueFactor themselves. A base figure of 0 has to be caught before the
 * offset is added, or a type without that kind would gain a small worth.
 */
#include "units/unit_value_model.h"

#include <algorithm>
#include <cmath>

#include "units/unit_combat_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_type_value.h"
#include "world/game_data_records.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kValueOffset = 0.09f;
constexpr float kCombatShare = 0.9f;
constexpr float kDisplayBase = 0.45f;
constexpr float kAttachedShare = 0.1f;
constexpr float kFlatShare = 0.1f;
constexpr int kCargoKind = 3;
constexpr uint8_t kShipCategory = 2;
constexpr uint8_t kOtherCategory = 3;
constexpr uint8_t kEliteClass = 8;

// Kind 3 counts half for the other category and for ships not of the elite class.
float KindShare(const UnitType& type, int kind) {
  if (kind != kCargoKind) return 1.0f;
  const bool halved =
      type.category == kOtherCategory || (type.category == kShipCategory && type.classIndex != kEliteClass);
  return halved ? 0.5f : 1.0f;
}

// The model's value of `kind` at `strength`, before the date: raised by sqrt(class scale / strength)
// for kind 0 when the class scale is the larger.
float StrengthValue(const UnitType& type, int kind, float strength, float classScale) {
  float value = TypeValueOfKind(type, kind) * strength + kValueOffset;
  // The raise covers the offset too: base value 10 at strength 1 with class scale 4 gives 10.09 x
  // 2 = 20.18. Callers replace a strength of 0 beforehand, so the division never meets it.
  if (kind == 0 && classScale > strength) value *= std::sqrt(classScale / strength);
  return value * KindShare(type, kind);
}

float DisplayValueAt(const CWorld& world, const UnitType& type, float strength, float experience, bool attached) {
  const float scale = UnitTypeClassScale(world, type);
  float weighted = 0.0f;
  for (int kind = 1; kind < kValueKindCount; ++kind) weighted += UnitTypeValueAgainst(world, type, kind, scale, 0);
  const float dated = UnitTypeValueAgainst(world, type, 0, scale, 0) * DatedValueFactor(world);
  float value = (weighted + dated) * 0.5f + kDisplayBase;
  if (attached) value *= kAttachedShare;
  const float perScale = scale > 0.0f ? strength / scale : 0.0f;
  // Only the first term grows with strength and experience. Value 10, strength 8, scale 2 and
  // experience 3 give 2 x (4 x 10) + 1 = 81. The clamp keeps an experience below -1 from putting a
  // negative number under the root.
  return std::sqrt(std::max(experience + 1.0f, 0.0f)) * (perScale * value) + value * kFlatShare;
}

}  // namespace

float TypeValueOfKind(const UnitType& type, int kind) {
  switch (kind) {
    case 0:
      return type.baseValue;
    case 1:
      return type.supplyCapacity;
    case 2:
      return type.productNeed;
    case kCargoKind:
      return type.capacity;
    default:
      return 0.0f;
  }
}

float DatedValueFactor(const CWorld& world) {
  const float rate = world.economy != nullptr ? world.economy->wmRelRate : 1.0f;
  // An infinite or NaN rate would spread into the dated values, so it counts as 1.
  return std::isfinite(rate) ? rate : 1.0f;
}

float UnitTypeValueAgainst(const CWorld& world, const UnitType& type, int kind, float scale, int /*regionNumber*/) {
  const float value = TypeValueOfKind(type, kind);
  if (value == 0.0f) return 0.0f;
  if (scale == 0.0f) scale = UnitTypeClassScale(world, type);
  // The share applies after the offset: a kind 3 figure of 10 at scale 2 gives 20.09, or 10.045
  // when halved.
  return (value * scale + kValueOffset) * KindShare(type, kind);
}

float CombatValue(const CWorld& world, const CUnitList& unit, int kind, float strength, bool withSupply,
                  bool withCargo) {
  if (unit.type == nullptr) return 0.0f;
  const UnitRecord& rec = unit.rec;
  const float extra =
      kind == kCargoKind ? (withSupply ? SupplyStock(rec) : 0.0f) + (withCargo ? CargoStock(rec) : 0.0f) : 0.0f;
  if (TypeValueOfKind(*unit.type, kind) == 0.0f) return extra;
  const float classScale = UnitTypeClassScale(world, *unit.type);
  if (strength == 0.0f) strength = rec.strength;
  if (strength == 0.0f) strength = classScale;
  float value = StrengthValue(*unit.type, kind, strength, classScale);
  if (kind == 0) value *= DatedValueFactor(world);
  // The 0.9 share leaves the stocks whole: a model value of 20 with 5 in stock gives 23.
  return value * kCombatShare + extra;
}

float DisplayAttack(const CWorld& world, const CUnitList& unit) {
  if (unit.type == nullptr) return 0.0f;
  return DisplayValueAt(world, *unit.type, unit.rec.strength, QualityE(unit.rec),
                        (unit.rec.flags & unit_flags::kCarried) != 0);
}

float TypeDisplayValue(const CWorld& world, const UnitType& type, int /*region*/) {
  return DisplayValueAt(world, type, 1.0f, 0.0f, false);
}

// The type's kind-0 value at `scale` elements (its class scale when 0), dated.
float UnitType::ValueWithScale(const CWorld& world, float scale, bool, int) const {
  if (baseValue == 0.0f) return 0.0f;
  const float classScale = UnitTypeClassScale(world, *this);
  if (scale == 0.0f) scale = classScale;
  // Unlike CombatValue, this takes no 0.9 share; a result that overflows is returned as 0.
  const float value = StrengthValue(*this, 0, scale, classScale) * DatedValueFactor(world);
  return std::isfinite(value) ? value : 0.0f;
}

// The unit's price in a deal: its combat value against kind 0 at its strength, without its stocks.
float CUnitList::ValueForRegion(const CWorld& world, int, int) const {
  return CombatValue(world, *this, 0, 0.0f, false, false);
}
