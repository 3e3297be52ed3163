#include "units/unit_impact.h"

#include <algorithm>
#include <array>

#include "platform/float_mode.h"
#include "units/hex_geometry.h"
#include "units/unit_combat_fields.h"
#include "units/unit_cooldown.h"
#include "units/unit_facing.h"
#include "units/unit_motion_fields.h"
#include "world/unit.h"
#include "world/unit_combat_profile.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr uint32_t kFired = 0x8000;  // order word 11: the unit has fired (an aircraft is no longer at rest)
constexpr float kSupplyUse = 0.99f;
constexpr int kMostCooldown = 250;
constexpr int kLeastCooldown = 2;
constexpr int kAirCategory = 1;
// The facing of each hex direction (direction 1 is up).
constexpr std::array<float, 6> kDirectionFacing = {5.0f * kPiF / 3.0f, 0.0f, kPiF / 3.0f,
                                                   4.0f * kPiF / 3.0f, kPiF, 2.0f * kPiF / 3.0f};

// The hex the unit fires at: its target's, else the hex it engages; 0 for none.
uint32_t AimHex(CWorld& world, const CUnitList& unit) {
  if (unit.rec.targetUnit != 0)
    if (const CUnitList* target = world.UnitByIdentity(unit.rec.targetUnit); target != nullptr && target->IsLive())
      return target->Position();
  return EngagedHex(unit.rec);
}

// Turns the unit's target facing toward the hex it fires at, by the hex direction nearest to it;
// without one it faces the way it last stepped.
void AimAt(CWorld& world, CUnitList& unit) {
  const uint32_t hex = AimHex(world, unit);
  int direction = unit.rec.lastDirection;
  if (hex != 0 && hex != unit.Position()) {
    const PixelPoint from = HexCentrePixel(unit.Position());
    const PixelPoint to = HexCentrePixel(hex);
    float dx = to.x - from.x;
    if (world.map.Wraps()) {
      // The short way round a wrapping map.
      const float width = static_cast<float>(world.map.Width() * kHexColumnPitch);
      if (dx > width * 0.5f) dx -= width;
      if (dx < -width * 0.5f) dx += width;
    }
    direction = FacingDirection(HeadingOf(dx, to.y - from.y));
  }
  if (direction < 0 || direction >= 6) return;
  SetTargetFacing(unit.rec, kDirectionFacing[static_cast<size_t>(direction)]);
}

void UseSupplies(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  SupplyStock(rec) = std::max(0.0f, SupplyStock(rec) - SupplyNeedPerElement(*unit.type) * rec.strength * kSupplyUse);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
}

void Practise(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (QualityB(rec) < 1.0f) QualityB(rec) += 0.001f;
  if (QualityEField(rec) < 1.0f) QualityEField(rec) += 0.01f;
  if (QualityC(rec) < 1.0f) QualityC(rec) *= 1.005f;
  unit.RecomputeCombatValues();
}

// The engagements the unit sits out after firing: as after entering a hex, a ground unit's twice as
// many after a strike and half as many when it only recovers.
void SetCooldownAfterFiring(CUnitList& unit, int mode) {
  UnitRecord& rec = unit.rec;
  const UnitType& type = *unit.type;
  if (type.supplyCapacity == 0.0f && type.byte13 == 0) {
    rec.cooldown = 0;
    return;
  }
  if (rec.category == kAirCategory) return;
  if (rec.category != 0) {
    rec.cooldown = static_cast<uint8_t>(std::min(rec.cooldown + 2, kMostCooldown));
    return;
  }
  float value = GroundCooldownValue(unit);
  if (mode == kRecoveryOnly) value *= 0.5f;
  if (mode == attack_mode::kStrike) value *= 2.0f;
  const int rounded = platform::TruncateToInt32(static_cast<double>(value) + 0.5);
  rec.cooldown = static_cast<uint8_t>(std::clamp(rounded, kLeastCooldown, kMostCooldown));
}

}  // namespace

void ShowImpact(CWorld& world, CUnitList& unit, int mode) {
  if (unit.type == nullptr) return;
  UnitRecord& rec = unit.rec;
  SetOrderBits(rec.confirmedOrders, order_word::kKinds, kFired);
  ClearUnitFlags(rec.flags, unit_flags::kOnCarrier);
  if (mode != kRecoveryOnly && (unit.type->typeFlags & combat_type_flags::kFixedFacing) == 0) AimAt(world, unit);
  UseSupplies(unit);
  Practise(unit);
  SetCooldownAfterFiring(unit, mode);
}
