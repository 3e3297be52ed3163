#include "units/unit_fire.h"

#include <optional>

#include "platform/float_mode.h"
#include "units/contact_rules.h"
#include "units/range_curve.h"
#include "units/shot_shown.h"
#include "units/unit_combat_fields.h"
#include "units/unit_combat_profile.h"
#include "units/unit_hit.h"
#include "units/unit_impact.h"
#include "units/unit_order_setters.h"
#include "units/unit_sight.h"
#include "units/unit_speed.h"
#include "world/hex_cell.h"
#include "world/hex_distance.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kHoldTarget = 0x200;     // order word 11: keeps its target when it cannot fire
constexpr float kRangeCurveLimit = 400.0f;  // longer weapon ranges are not bent
constexpr float kRangeCurveStep = 0.0025f;
constexpr int kExposedIntensity = 50;
constexpr int kAirCategory = 1;
constexpr int kDeepCategory = 3;
constexpr int kHunterKindA = 4;
constexpr int kHunterKindB = 5;

// An aircraft in the air or a unit under water: a strike on a hex does not reach it.
bool AirborneOrDeep(const CUnitList& target) {
  return (target.rec.category == kAirCategory && !IsIdleAircraft(target)) || target.rec.category == kDeepCategory;
}

// The attacker gives up a target it cannot fire at: the simulation's own change of the confirmed
// orders, which the working block follows unless a command of this machine is outstanding.
void DropTarget(CWorld& world, CUnitList& attacker) {
  if ((attacker.rec.confirmedOrders.word[w::kKinds] & kHoldTarget) != 0) return;
  ChangeToNoTarget(attacker, true);
  RefreshWorkingOrders(world, attacker);
}

// What firing at the target does to a hunter of kind 4 or 5: it gives itself away (the exposed,
// slower mode) unless its prey is a hunter of that pair not yet exposed itself; a kind-5 hunter
// then marks that it hunts surfaced prey when the prey is of kind 4 or hunts surfaced prey itself.
// Decided before the hit, which may remove the target.
enum class HunterMark { kNone, kExposed, kHuntsSurfaced };

HunterMark HunterMarkFor(const CUnitList& attacker, const CUnitList& target) {
  const UnitType& type = *attacker.type;
  const int kind = type.kindByte;
  if ((kind != kHunterKindA && kind != kHunterKindB) || (type.typeFlags & combat_type_flags::kOwnerRange) != 0)
    return HunterMark::kNone;
  const int preyKind = target.type != nullptr ? target.type->kindByte : -1;
  const bool preyHunter = preyKind == kHunterKindA || preyKind == kHunterKindB;
  if (IsIdleAircraft(target) || !preyHunter || (target.rec.flags & combat_flags::kExposed) != 0)
    return HunterMark::kExposed;
  const bool surfaced = preyKind == kHunterKindA || (target.rec.flags & combat_flags::kHuntsSurfaced) != 0;
  return kind == kHunterKindB && surfaced ? HunterMark::kHuntsSurfaced : HunterMark::kNone;
}

void MarkHunter(CWorld& world, CUnitList& attacker, HunterMark mark) {
  if (mark == HunterMark::kHuntsSurfaced) SetUnitFlags(attacker.rec.flags, combat_flags::kHuntsSurfaced);
  if (mark != HunterMark::kExposed) return;
  SetUnitFlags(attacker.rec.flags, combat_flags::kExposed);
  SetOrderByteValue(attacker.rec.confirmedOrders, kOrderByte42, kExposedIntensity);
  UpdateUnitSpeed(world, attacker, kExposedIntensity);
}

}  // namespace

int AttackModeAgainst(CWorld& world, const CUnitList& attacker, const CUnitList& target) {
  const bool strikes = attacker.type != nullptr && (attacker.type->typeFlags & combat_type_flags::kOwnerRange) != 0 &&
                       !AirborneOrDeep(target);
  if (attacker.rec.category == kAirCategory) return strikes ? attack_mode::kStrike : attack_mode::kAir;
  if (strikes) return attack_mode::kStrike;
  // A ground unit (not placed) on a hex with a structure is dug in.
  if (target.rec.category == 0 && !target.IsStructure()) {
    const std::optional<uint32_t> cell = world.map.CellIndexOf(target.Position());
    if (cell && (world.map.Cell(*cell)->LoadOccupancy() & hex_occupancy::kStructure) != 0)
      return attack_mode::kFortified;
  }
  return attack_mode::kDirect;
}

bool MayFireAt(CWorld& world, const CUnitList& attacker, const CUnitList& target) {
  return IsWarEnemy(world, attacker.rec.owner, target.rec.owner, FightReferenceHex(attacker.rec), target.Position());
}

float HitChanceAt(const CWorld& world, const CUnitList& attacker, const CUnitList& target) {
  const UnitType* type = attacker.type;
  if (type == nullptr) return 0.0f;
  const int targetClass = IsIdleAircraft(target) ? 0 : target.rec.category;
  const uint32_t distance = HexStepDistance(world.map, attacker.Position(), target.Position());
  if (distance == UINT32_MAX) return 0.0f;
  const float scale = MapScale(world);
  const double need = distance == 0 ? 1.0 : (static_cast<double>(distance) - 1.0) * scale + 1.0;
  float reach = WeaponRange(*type, targetClass);
  if (!(reach > 0.0f)) return 0.0f;
  const bool ownerRange = (type->typeFlags & combat_type_flags::kOwnerRange) != 0;
  const bool groundGun =
      !ownerRange && (type->category == kDeepCategory || type->classIndex == 8 || type->category != kAirCategory);
  if (!(groundGun && targetClass == 0)) reach = OnRangeCurve(world, reach, kRangeCurveStep, kRangeCurveLimit);
  const int32_t full = platform::TruncateToInt32(static_cast<double>(reach) + 0.5) + 1;
  if (full <= 0 || static_cast<double>(full) < need) return 0.0f;
  return static_cast<float>((full - need + 1.0) / full);
}

bool AttackerSees(CWorld& world, const CUnitList& attacker, const CUnitList& target) {
  if ((attacker.rec.flags & unit_flags::kCarried) != 0) return true;
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0) return true;
  const CRegion* side = world.PlayerRegion(attacker.rec.owner);
  return side != nullptr && SeenBy(*side, target);
}

int FireAt(CWorld& world, CUnitList& attacker, CUnitList& target) {
  const UnitRecord& t = target.rec;
  if (attacker.type == nullptr || !target.IsLive() || target.type == nullptr || InReserve(t) || t.carrier != 0) {
    DropTarget(world, attacker);
    return 0;
  }
  CombatProfileOf(world, attacker);
  CombatProfileOf(world, target);
  const int mode = AttackModeAgainst(world, attacker, target);
  const float chance = MayFireAt(world, attacker, target) ? HitChanceAt(world, attacker, target) : 0.0f;
  if (!(chance > 0.0f) || !AttackerSees(world, attacker, target)) {
    DropTarget(world, attacker);
    return 0;
  }
  // What the exposure reads of the target is taken now: the hit may remove it.
  const HunterMark mark = HunterMarkFor(attacker, target);
  const std::optional<ShotShown> shot = SeenShot(world, attacker, target);
  attacker.rec.targetUnit = t.storedIdentity;
  int result = 0;
  if (mode == attack_mode::kStrike) {
    ResolveHit(world, attacker, target.Position(), chance);
    if (target.IsLive()) ApplyCombatResult(world, attacker, target, attack_mode::kStrike, chance);
    result = 1;
  } else {
    result = ApplyCombatResult(world, attacker, target, mode, chance);
    if (result == 0) {
      DropTarget(world, attacker);
      return 0;
    }
  }
  if ((attacker.rec.flags & unit_flags::kCarried) != 0) return result;
  if (shot) world.Port().ShowShot(*shot);
  ShowImpact(world, attacker, mode);
  MarkHunter(world, attacker, mark);
  return result;
}
