/*
 * Derives a unit's movement per tick from its type's speed, the map scale and an intensity, and
 * from that its range. UpdateUnitSpeed stores the move factor before it calls EstimateRange, which
 * divides by it, so that order must stay. EstimateRange takes its rate from ConsumptionPerElement,
 * and both speed and range go through MapScale.
 */
#include "units/unit_speed.h"

#include <algorithm>
#include <cmath>

#include "platform/float_mode.h"
#include "units/unit_combat_fields.h"
#include "units/unit_numbers.h"
#include "world/region_factors.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kOneOverTicksPerDay = 0.00069444446f;
// A pooled type's nominal range (the distance its consumption is derived from) below this gains:
// its consumption is divided by g - r x step x (g - 1), g the first map-scale factor.
constexpr float kShortRangeLimit = 1000.0f;
constexpr float kShortRangeStep = 0.001f;

}  // namespace

float MapScale(const CWorld& world) {
  return world.header.hexSize > 0 ? static_cast<float>(world.header.hexSize) : 1.0f;
}

float ConsumptionPerElement(const CWorld& world, const UnitType& type, const UnitRecord& rec) {
  float c = type.consumption;
  if ((type.typeFlags & unit_type_flags::kPooled) == 0) {
    if (rec.category == 0) c *= world.regionFactors.Row(rec.owner)[kLandConsumptionFactor];
    return c;
  }
  if ((world.sessionSettings.optionFlags & session_options::kNoMisRangeMult) != 0) return c;
  if (!(type.serviceLife < kShortRangeLimit)) return c;
  const float g = world.gameState.mapScaleFactors[0];
  // The divisor runs from g at a nominal range of 0 to 1 at the limit, so there is no jump there.
  // With g = 3 and a range of 500 it is 3 - 0.5 x 2 = 2, which halves the consumption.
  const float divisor = g - type.serviceLife * kShortRangeStep * (g - 1.0f);
  return divisor > 0.0f ? c / divisor : c;  // a world without its scale factors changes nothing
}

int IntensityFromSetting(uint32_t settingsWord) { return static_cast<int>((settingsWord & 0x3) + 1) * 50; }

void UpdateUnitSpeed(const CWorld& world, CUnitList& unit, int percent) {
  const UnitType* type = unit.type;
  UnitRecord& rec = unit.rec;
  // Leaving here also keeps a base of 0 out of the division for speedRatio.
  if (type == nullptr || type->speed == 0) {
    rec.tickSpeed = 0.0f;
    rec.moveFactor = 0.0f;
    return;
  }
  float pct = static_cast<float>(std::min(percent, 200)) * 0.01f;
  const bool reduced = (rec.flags & unit_flags::kReducedSpeed) != 0;
  if (type->group == kCirclingGroup && reduced) pct = std::min(pct, 0.5f);
  const float s = static_cast<float>(type->speed) * 12.0f;
  // Damps type speeds above 1000: at 4000, s is 48000 and k is 0.5. Only the two aircraft branches
  // below apply it.
  const float k = s > 12000.0f ? std::sqrt(12000.0f / s) : 1.0f;
  const float base = s / MapScale(world) * kOneOverTicksPerDay * 22.0f;
  const float w = world.unitSpeed.speedMultiplier;
  float speed = base * w * pct;
  // Tested before the category, so a circling aircraft gets the quarter and not the half.
  if (type->group == kCirclingGroup) {
    speed = base * 0.25f * w * pct * k;
  } else if (rec.category == 1) {
    speed = base * 0.5f * w * pct * k;
  }
  rec.tickSpeed = speed;
  rec.speedRatio = speed / base;
  // An intensity below 100 slows the unit but never brings the factor below 1 at this step. At 150
  // percent, a reduced unit that isn't pooled gets 1.5 x 1.5 = 2.25, and in branch 2 it ends at
  // 1.35.
  float factor = std::max(pct, 1.0f);
  if (reduced && (type->typeFlags & unit_type_flags::kPooled) == 0) factor *= 1.5f;
  if (rec.branch == 2) factor *= 0.6f;
  rec.moveFactor = factor;
  rec.rangeEstimate = EstimateRange(world, unit);
}

int32_t EstimateRange(const CWorld& world, const CUnitList& unit) {
  const UnitType* type = unit.type;
  const UnitRecord& rec = unit.rec;
  const bool attached = (rec.flags & unit_flags::kCarried) != 0;
  if (type == nullptr || (rec.strength == 0.0f && !attached)) return 0;
  // Without consumption nothing limits the range, so the longer side of the map stands in and the
  // division by c is avoided.
  if (type->consumption == 0.0f) return static_cast<int32_t>(std::max(world.map.Width(), world.map.Height()));
  const float c = ConsumptionPerElement(world, *type, rec);
  // An attached unit is reckoned as one element with its type's full need, whatever its own stocks
  // and strength are.
  const float stock = attached ? type->productNeed : CargoStock(rec) * 8.0f + ProductStock(rec);
  const float strength = attached ? 1.0f : rec.strength;
  const float f = rec.moveFactor > 0.0f ? rec.moveFactor : 1.0f;
  // Adding 0.9 before truncation rounds up from a fraction of about 0.1: 4.2 becomes 5, but 4.05
  // stays 4.
  const float range = stock / (strength * c) * (static_cast<float>(type->speed) / MapScale(world)) / f + 0.9f;
  return platform::TruncateToInt32(range);
}
