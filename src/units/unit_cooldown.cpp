/*
 * Sets how many engagements a unit skips after entering a hex and counts them off. The count lives
 * in the unit's record: entry stores it, and each later engagement check takes one off until it is
 * zero and the unit may engage.
 */
#include "units/unit_cooldown.h"

#include <algorithm>
#include <cmath>

#include "platform/float_mode.h"
#include "units/unit_motion_fields.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace {

constexpr int kMostCooldown = 250;
constexpr int kShipsAndOthers = 2;

}  // namespace

bool NeverEngages(const UnitType& type) { return type.supplyCapacity == 0.0f && type.byte13 == 0; }

// The unit must have a type. With a and c at 0.9 and b and experience at 0 the base is 35;
// initiative 10 divides it by 2 and the final half leaves 8.75, which rounds to 9.
float GroundCooldownValue(const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  const float a = rec.qualityFactors[0];
  const float b = rec.qualityFactors[1];
  const float c = rec.qualityFactors[2];
  const float experience = QualityE(rec);
  const float base =
      35.0f / std::sqrt(a + 0.1f) / std::sqrt(c + 0.1f) / std::sqrt(std::sqrt(b + 1.0f)) - experience * 9.0f;
  const float initiative = static_cast<float>(std::min<int>(unit.type->initiativeByte, 10)) * 0.1f + 1.0f;
  return std::max(2.0f, base) / initiative * 0.5f;
}

namespace {

// Rounded half up: the value is at least 2 / 2 / 2.
int GroundCooldown(const CUnitList& unit) { return platform::TruncateToInt32(GroundCooldownValue(unit) + 0.5f); }

}  // namespace

void SetCooldownOnEntry(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const UnitType* type = unit.type;
  if (type == nullptr) return;
  if (NeverEngages(*type)) {
    rec.cooldown = 0;
    return;
  }
  int cooldown = rec.cooldown;
  if (rec.category == 0) {
    cooldown = GroundCooldown(unit);
  } else if (rec.category >= 2) {
    // Added to what is left of the old count, so repeated entries pile up as far as the cap, while
    // a ground unit's count starts afresh.
    cooldown += kShipsAndOthers;
  }
  rec.cooldown = static_cast<uint8_t>(std::clamp(cooldown, 0, kMostCooldown));
}

bool SitOutEngagement(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (unit.type != nullptr && NeverEngages(*unit.type)) {
    rec.cooldown = 0;
    return true;
  }
  // A count of 1 skips this engagement and lets the next one through.
  if (rec.cooldown == 0) return false;
  --rec.cooldown;
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  return true;
}
