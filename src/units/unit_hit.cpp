/*
 * Turns a shot into losses and their consequences. A strike on a hex first gathers the units it
 * can reach, then hits them one after another and the hex's facility last; other shots enter
 * directly at the single-target step. That step weighs attack against defence, takes the losses,
 * spreads the news and then lets the target either fall or hold. A target that falls is removed
 * from the game inside the call, so its liveness must be checked before it is used again.
 */
#include "units/unit_hit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "units/hex_owner_notice.h"
#include "units/unit_combat_fields.h"
#include "units/unit_combat_profile.h"
#include "units/unit_fire.h"
#include "units/unit_loss_shown.h"
#include "units/unit_losses.h"
#include "units/unit_order_setters.h"
#include "units/unit_removal.h"
#include "units/unit_sight.h"
#include "units/unit_step_away.h"
#include "units/unit_type_value.h"
#include "world/hex_cell.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

namespace w = order_word;

// News of a fight.
namespace combat_event {
inline constexpr int kAlliedFacilityHit = 124;
inline constexpr int kNeutralHitOnItsGround = 125;
inline constexpr int kNeutralHitFromItsGround = 126;
inline constexpr int kNeutralHitElsewhere = 379;
inline constexpr int kAlliedUnitHit = 380;
inline constexpr int kUnitDestroyed = 399;  // for the attacker
inline constexpr int kExpendableSpent = 408;
inline constexpr int kUnitLost = 459;  // for the loser
inline constexpr int kFacilityDestroyed = 455;
inline constexpr int kFacilityDestroyedForAll = 456;
inline constexpr int kBaseDestroyed = 451;
inline constexpr int kBaseDestroyedForAll = 452;
inline constexpr int kSpecialFacilityDestroyed = 453;
inline constexpr int kSpecialFacilityDestroyedForAll = 454;
inline constexpr int kLandmarkDestroyed = 145;
inline constexpr int kFacilityHit = 144;
inline constexpr int kFacilityDamaged = 364;
}  // namespace combat_event

constexpr int kCrowdLimit = 7;         // more units of a category on a hex dilute its fire
constexpr float kStrikeShrink = 0.8f;  // each of the first units an area strike hits
constexpr int kShrinkingHits = 4;
constexpr float kStrikeFactor = 0.6f;
constexpr float kStealthScale = 80.0f;
constexpr float kStealthOffset = 10.0f;
constexpr float kFacilityStrengthOffset = 0.025f;
constexpr float kTensionStep = 0.02f;
constexpr float kTensionStepOnOwnGround = 0.04f;
constexpr float kTensionCeiling = 0.65f;
constexpr int kAirCategory = 1;
constexpr int kDeepCategory = 3;
constexpr int kCombatIncident = 3;  // incident kind: its forces were fired on
constexpr uint32_t kNoRetreat = combat_flags::kFatigued;
constexpr uint32_t kLandmark = 0x80000000u;  // type flag: news for every region when it falls
constexpr uint32_t kSpecialFacility = 0x20;  // type flag: its fall has news of its own
constexpr int16_t kAvengePriority = 10000;   // a loser's call for air or naval units against the victor

uint32_t TypeFlags(const CUnitList& unit) { return unit.type != nullptr ? unit.type->typeFlags : 0; }

// A hex off the map has no holder and gives 0.
int HolderOf(CWorld& world, uint32_t hex) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  return cell ? world.map.Cell(*cell)->LoadOwner() : 0;
}

// The strength below which a unit is destroyed.
float DestroyedBelow(const CUnitList& unit) {
  const uint32_t flags = TypeFlags(unit);
  // Types of fixed scale carry small strengths, so their limits are far lower than the 2 points
  // that the others need to stand.
  if ((flags & unit_type_flags::kFixedScale) != 0) return (flags & combat_type_flags::kFacility) != 0 ? 0.01f : 0.2f;
  return 2.0f;
}

// The hit's attack value before the target's defence: the attacker's value against the target's
// kind, diluted in a crowd, spread over a struck unit's class, multiplied for an attached unit.
// 0 when there is none (or a divisor is not above 0).
float AttackValue(CWorld& world, CUnitList& attacker, const CUnitList& target, int mode) {
  const UnitCombatProfile& profile = CombatProfileOf(world, attacker);
  float value = 0.0f;
  if (mode == attack_mode::kFortified) {
    value = profile.fortifiedAttack;
  } else if (const int kind = TargetKindOf(target); kind >= 0) {
    value = profile.attackByTargetKind[static_cast<size_t>(kind)];
  }
  if (!(value > 0.0f)) return 0.0f;
  if (const std::optional<uint32_t> cell = world.map.CellIndexOf(attacker.Position())) {
    HexUnitQuery crowd;
    crowd.category = attacker.rec.category;
    const int32_t count = FindHexUnits(world, *cell, crowd);
    // Ten units of the attacker's category on its hex leave each with 7/10 of its value, so the
    // hex as a whole fires no harder than seven would.
    if (count > kCrowdLimit) value = value * kCrowdLimit / static_cast<float>(count);
  }
  if (mode == attack_mode::kStrike) {
    // A strike reaches a unit in proportion to its size: strength 20 on a class scale of 100 takes
    // a fifth of the value, and with the strike factor 0.12 of it. Fixed-scale types use their
    // strength as it is.
    const float scale = target.type == nullptr ? 0.0f
                        : (TypeFlags(target) & unit_type_flags::kFixedScale) != 0
                            ? 1.0f
                            : UnitTypeClassScale(world, *target.type);
    if (!(scale > 0.0f)) return 0.0f;
    value = value * target.rec.strength / scale * kStrikeFactor;
  }
  // Attached attackers gain nothing against a base. The fivefold bit is tested first, so a type
  // with both bits gets 5 and not 10.
  if ((TypeFlags(target) & combat_type_flags::kBase) == 0 && (attacker.rec.flags & unit_flags::kCarried) != 0) {
    const uint32_t flags2 = attacker.type->typeFlags2;
    if ((flags2 & unit_type_flags2::kClassBit32b) != 0)
      value *= 5.0f;
    else if ((flags2 & unit_type_flags2::kClassBit32a) != 0)
      value *= 10.0f;
  }
  // A value that is not a number also becomes 0 here, which the caller's test for exactly 0 would
  // otherwise let through.
  return value > 0.0f ? value : 0.0f;
}

// The target's owner hears of the attack unless it answers the intrusion with war: allies and
// neutrals take note, a neutral's tension toward the attacker rising.
void RaiseAttackNews(CWorld& world, const CUnitList& attacker, const CUnitList& target) {
  const UnitRecord& t = target.rec;
  CRegion* loser = world.PlayerRegion(t.owner);
  // A hit on the attacker's own region's unit raises no news and no tension.
  if (loser == nullptr || t.owner == attacker.rec.owner) return;
  if (loser->OnMilitaryIncident(world, attacker.rec.owner, kCombatIncident, attacker.rec.branch) != 0) return;
  // Asked after the incident was reported, so that the news follows the relation as it stands
  // then.
  const int relation = loser->GetRelationClass(true, attacker.rec.owner);
  const bool facility = (TypeFlags(target) & combat_type_flags::kFacility) != 0;
  if (relation == relation_class::kAllied) {
    if (facility)
      loser->RaiseEvent(world, attacker.rec.owner, combat_event::kAlliedFacilityHit, nullptr, t.typeNumber,
                        target.Position(), 0, 0, 0, false);
    else
      loser->RaiseEvent(world, attacker.rec.owner, combat_event::kAlliedUnitHit, nullptr, t.id, 0, 0, 0, 0, false);
    return;
  }
  if (relation != relation_class::kNeutral) return;
  // By where it happened: on the target owner's ground, from the attacker owner's ground, elsewhere.
  int event = combat_event::kNeutralHitElsewhere;
  float step = kTensionStep;
  // The target owner's ground is tested first and costs the attacker the doubled tension step; the
  // attacker's own ground matters only when the target stood elsewhere.
  if (HolderOf(world, target.Position()) == t.owner) {
    event = combat_event::kNeutralHitOnItsGround;
    step = kTensionStepOnOwnGround;
  } else if (HolderOf(world, attacker.Position()) == attacker.rec.owner) {
    event = combat_event::kNeutralHitFromItsGround;
  }
  loser->RaiseEvent(world, attacker.rec.owner, event, nullptr, t.typeNumber, target.Position(), t.id, 0, 0, false);
  float& tension = loser->tension[attacker.rec.owner];
  // The ceiling is tested before the step is added, so tension can pass it by less than one step:
  // 0.64 on the owner's ground becomes 0.68 and then stays.
  if (tension < kTensionCeiling) tension += step;
}

// A destroyed facility: news for its owner and every region, and its hex cleared of it.
void FacilityDestroyed(CWorld& world, CUnitList& target) {
  const UnitRecord& t = target.rec;
  CRegion* loser = world.PlayerRegion(t.owner);
  if (loser == nullptr) return;
  const uint32_t flags = TypeFlags(target);
  const uint32_t hex = target.Position();
  loser->RaiseEvent(world, t.owner, combat_event::kFacilityDestroyed, nullptr, t.typeNumber, hex, 0, 0, 0, false);
  loser->RaiseEventForAll(world, combat_event::kFacilityDestroyedForAll, combat_event::kFacilityDestroyedForAll,
                          combat_event::kFacilityDestroyedForAll, combat_event::kFacilityDestroyedForAll, nullptr,
                          t.typeNumber, hex, 0, 0, 0);
  // These announcements add to the general one: a base with a nonzero byte13 that is also a
  // special facility raises all three pairs of events.
  if ((flags & combat_type_flags::kBase) != 0 && target.type->byte13 != 0) {
    loser->RaiseEvent(world, t.owner, combat_event::kBaseDestroyed, nullptr, t.typeNumber, hex, 0, 0, 0, false);
    loser->RaiseEventForAll(world, combat_event::kBaseDestroyedForAll, combat_event::kBaseDestroyedForAll,
                            combat_event::kBaseDestroyedForAll, combat_event::kBaseDestroyedForAll, nullptr,
                            t.typeNumber, hex, 0, 0, 0);
  }
  if ((flags & kSpecialFacility) != 0) {
    loser->RaiseEvent(world, t.owner, combat_event::kSpecialFacilityDestroyed, nullptr, t.typeNumber, hex, 0, 0, 0,
                      false);
    loser->RaiseEventForAll(world, combat_event::kSpecialFacilityDestroyedForAll,
                            combat_event::kSpecialFacilityDestroyedForAll,
                            combat_event::kSpecialFacilityDestroyedForAll,
                            combat_event::kSpecialFacilityDestroyedForAll, nullptr, t.typeNumber, hex, 0, 0, 0);
  }
  if ((flags & kLandmark) != 0)
    loser->RaiseEventForAll(world, combat_event::kLandmarkDestroyed, combat_event::kLandmarkDestroyed,
                            combat_event::kLandmarkDestroyed, combat_event::kLandmarkDestroyed, nullptr, t.typeNumber,
                            hex, 0, 0, 0);
  // Only the hex is cleared here; the unit itself is removed later by the caller, which still
  // reads its record.
  target.ClearAtHex(world);
}

// The region that lost a unit asks its AI for units against the victor's hex, by the victor's
// category.
void AskLoserForUnits(CWorld& world, const CUnitList& attacker, int loser) {
  // Without a cell for the attacker there is no place to send units against, so nothing is asked.
  const std::optional<uint32_t> cell = world.map.CellIndexOf(attacker.Position());
  if (!cell) return;
  EnemyAsk ask;
  ask.region = loser;
  ask.cell = *cell;
  ask.category = attacker.rec.category;
  ask.airPriority = kAvengePriority;
  ask.navalPriority = kAvengePriority;
  AskAiForUnitsAgainst(world, ask);
}

// The target fell: news, the attacker's gains, and the target removed. Returns 1.
int TargetDestroyed(CWorld& world, CUnitList& attacker, CUnitList& target) {
  UnitRecord& a = attacker.rec;
  const UnitRecord& t = target.rec;
  const uint32_t flags = TypeFlags(target);
  CRegion* winner = world.PlayerRegion(a.owner);
  CRegion* loser = world.PlayerRegion(t.owner);
  // Shown while the target still has its place and record, as are all the steps down to the
  // removal.
  ShowUnitLoss(world, target, a.owner, true);
  // An expendable target brings its attacker one piece of news, but no kill, no loss news for its
  // owner and no call for units.
  if ((flags & combat_type_flags::kExpendable) != 0) {
    if (winner != nullptr)
      winner->RaiseEvent(world, t.owner, combat_event::kExpendableSpent, nullptr, t.typeNumber, 0, 0, 0, 0, false);
  } else if ((flags & combat_type_flags::kFacility) == 0) {
    ++KillCount(a);
    if (loser != nullptr) {
      loser->RaiseEvent(world, a.owner, combat_event::kUnitLost, nullptr, t.id, target.Position(), 0, 0, 0, false);
      loser->AddCombatTotals(target.CostValue());
    }
    if (winner != nullptr)
      winner->RaiseEvent(world, t.owner, combat_event::kUnitDestroyed, nullptr, t.typeNumber, 0, 0, 0, 0, false);
    AskLoserForUnits(world, attacker, t.owner);
  } else {
    FacilityDestroyed(world, target);
  }
  QualityB(a) += 0.02f;
  // Below 1 the gain is a tenth, from there on a hundredth: 0.95 becomes 1.045, and the next
  // victory makes it about 1.055.
  QualityC(a) *= QualityC(a) < 1.0f ? 1.1f : 1.01f;
  attacker.RecomputeCombatValues();
  // The aim is given up only if it was this very unit; a strike may fell a bystander while the
  // attacker's chosen target still stands.
  if (a.targetUnit == t.storedIdentity) a.targetUnit = 0;
  if (a.confirmedOrders.word[w::kTargetUnit] == t.storedIdentity) {
    // The confirmed order would otherwise go on naming a removed unit. The working orders are
    // refreshed right after so that both agree.
    StoreOrderWord(a.confirmedOrders, w::kTargetUnit, 0);
    RefreshWorkingOrders(world, attacker);
  }
  // Must stay last: t refers into the target's record, so nothing may read it once the removal has
  // run.
  const int removed = RemoveUnitFromGame(world, target, false);
  if (winner != nullptr) winner->AddCombatCounts(removed);
  return 1;
}

// The target stood: disorder, a retreat when the fight is lost, and the wear of the fight on its
// morale and the lesson of it on its training.
void TargetHolds(CWorld& world, const CUnitList& attacker, CUnitList& target, int mode, float impact, float loss) {
  UnitRecord& t = target.rec;
  const UnitRecord& a = attacker.rec;
  const bool kindOne = target.type->kindByte == 1;
  // Impact is attack value over defence, before chance and caps. Under a strike, kind 1 suffers
  // more than the others while impact is below 4: at 0.25 it gains about 0.17 against 0.04. In
  // other fights it gains half as much as they do.
  if (mode == attack_mode::kStrike)
    QualityD(t) += kindOne ? std::sqrt(impact) / 3.0f : impact / 6.0f;
  else
    QualityD(t) += impact * (kindOne ? 0.05f : 0.1f);
  if (mode != attack_mode::kStrike && (t.flags & kNoRetreat) == 0) {
    // With a setting of 2 and QualityC at 1 the unit holds until QualityD passes 0.75. A fatigued
    // unit or one under a strike never gets to this test, so it neither steps away nor loses the
    // tenth below.
    const float holdsUntil = static_cast<float>(OrderSetting(t.confirmedOrders, 8)) * 0.25f + QualityC(t) * 0.25f;
    if (QualityD(t) > holdsUntil) {
      StepFromHex(world, target, attacker.Position());
      QualityC(t) *= 0.9f;
    }
  }
  // Each hit that is survived uses up one point of the bonus, down to 0.
  if (t.combatBonus != 0) --t.combatBonus;
  QualityC(t) *= 0.995f;
  // Training from the fight, less against a better trained enemy.
  const float lesson = a.qualityFactors[1] + 1.0f > 0.0f ? 1.0f / (a.qualityFactors[1] + 1.0f) : 0.0f;
  if (mode == attack_mode::kStrike) {
    // Strikes teach little, and only units still below 0.25.
    if (QualityB(t) < 0.25f) QualityB(t) += 0.0005f;
  } else {
    // An attacker's factor of 1 makes the lesson 0.5, so this adds 0.001, and a loss above 1 adds
    // 0.002 more. A factor of -1 or less teaches nothing.
    QualityB(t) += 0.002f * lesson;
    if (loss > 1.0f) {
      QualityC(t) *= 0.99f;
      QualityB(t) += 0.004f * lesson;
    }
  }
}

// A standing facility only reports the hit to its owner in two events; the wear, retreat and
// training of units do not apply to it.
void FacilityHolds(CWorld& world, const CUnitList& attacker, CUnitList& target) {
  CRegion* owner = world.PlayerRegion(target.rec.owner);
  if (owner == nullptr) return;
  owner->RaiseEvent(world, attacker.rec.owner, combat_event::kFacilityHit, nullptr, target.rec.typeNumber,
                    target.Position(), 0, 0, 0, false);
  owner->RaiseEvent(world, attacker.rec.owner, combat_event::kFacilityDamaged, nullptr, target.rec.typeNumber, 0, 0, 0,
                    0, false);
}

}  // namespace

void ResolveHit(CWorld& world, CUnitList& attacker, uint32_t hex, float chance) {
  // Set even when the chance is 0 or the hex is off the map, before either ends the call.
  SetEngagedHex(attacker.rec, hex);
  if (!(chance > 0.0f)) return;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return;
  // The struck units are gathered first: a hit may remove a unit from the chain being walked.
  std::vector<CUnitList*> struck;
  // Left out are units under water, aircraft in the air, units in reserve or carried, and dead
  // ones. Structures are skipped too, since the hex's facility gets its own hit after the units.
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if (rec.category == kDeepCategory || !unit.IsLive() || unit.IsStructure() || InReserve(rec) || rec.carrier != 0)
      return true;
    if (rec.category == kAirCategory && !IsIdleAircraft(unit)) return true;
    // A strike spares the units its side may not fire at.
    if (!MayFireAt(world, attacker, unit)) return true;
    struck.push_back(&unit);
    return true;
  });
  int hits = 0;
  for (CUnitList* unit : struck) {
    // The consequences of an earlier hit may have ended a unit gathered before it.
    if (!unit->IsLive()) continue;
    ApplyCombatResult(world, attacker, *unit, attack_mode::kStrike, chance);
    // Starting from a chance of 1 the units meet 1, 0.8, 0.64, 0.512 and 0.41, and all later ones
    // 0.41 as well. A unit counts here even if its hit had no effect.
    if (++hits <= kShrinkingHits) chance *= kStrikeShrink;
  }
  // The facility is struck with the chance the units left over, so four or more of them shield it
  // down to about 0.41 of the original.
  if (CUnitList* facility = HexFacility(world, *cell); facility != nullptr && MayFireAt(world, attacker, *facility))
    ApplyCombatResult(world, attacker, *facility, attack_mode::kStrike, chance);
}

int ApplyCombatResult(CWorld& world, CUnitList& attacker, CUnitList& target, int mode, float chance) {
  if (!target.IsLive() || target.type == nullptr || attacker.type == nullptr) return 0;
  UnitRecord& t = target.rec;
  // Repeated here because shots other than strikes do not pass through ResolveHit.
  SetEngagedHex(attacker.rec, target.Position());
  const uint32_t flags = TypeFlags(target);
  // Direct fire at a ground unit turns into fortified fire when a structure stands on the unit's
  // fight reference hex, which need not be the position AttackModeAgainst looked at. The new mode
  // then selects both the attack and the defence value.
  if (mode == attack_mode::kDirect && t.category == 0 && target.type->category == 0 &&
      (flags & combat_type_flags::kFacility) == 0) {
    const std::optional<uint32_t> cell = world.map.CellIndexOf(FightReferenceHex(target.rec));
    if (cell && (world.map.Cell(*cell)->LoadOccupancy() & hex_occupancy::kStructure) != 0)
      mode = attack_mode::kFortified;
  }
  const float value = AttackValue(world, attacker, target, mode);
  // Returning 0 tells FireAt that the shot had no effect, and outside strikes the attacker then
  // drops its target.
  if (value == 0.0f) return 0;
  const float defence = CombatProfileOf(world, target).defenceByMode[static_cast<size_t>(mode)];
  // A defence that is no positive number leaves the hit without effect.
  if (!(defence > 0.0f)) return 0;
  const float inverse = 1.0f / defence;
  // A stealth byte of 70 leaves the chance as it is, 30 doubles it up to 1, and 150 halves it. A
  // full chance skips this, so stealth does not help a target hit at a distance of 0 or 1.
  if (chance < 1.0f) chance = std::min(kStealthScale / (StealthByte(*target.type) + kStealthOffset) * chance, 1.0f);
  // Strength 90, value 20 and defence 5 give 36, whose root 6 times a chance of 0.5 makes a hit of
  // 3. Because of the root, four times the attack only doubles the hit.
  const float product = t.strength * value * inverse * 0.1f;
  float hit = product > 0.0f ? std::sqrt(product) * chance : 0.0f;
  float cap = t.strength;
  // An attacker without the owner-range flag cannot destroy more than its own strength, counted
  // tenfold for a fixed-scale type: strength 3 allows a loss of 30. With the flag only the
  // target's strength limits it.
  if ((attacker.type->typeFlags & combat_type_flags::kOwnerRange) == 0) {
    const float reach = (attacker.type->typeFlags & unit_type_flags::kFixedScale) != 0 ? attacker.rec.strength * 10.0f
                                                                                       : attacker.rec.strength;
    cap = std::min(reach, t.strength);
  }
  // A weakened facility loses less per hit: at strength 0.5 the hit is multiplied by 0.525. The
  // offset keeps the factor above 0 as strength nears 0.
  if ((flags & combat_type_flags::kFacility) != 0 && hit > 0.0f) hit *= t.strength + kFacilityStrengthOffset;
  const float loss = std::min(hit, cap);
  if (loss > 0.0f) TakeLosses(world, target, loss);

  // Written as a negation so that a strength that is not a number also counts as destroyed.
  const bool destroyed = !(t.strength >= DestroyedBelow(target));
  // Sent before the target can be removed, since the news reads its owner, type and position.
  if ((flags & combat_type_flags::kExpendable) == 0) RaiseAttackNews(world, attacker, target);
  if (destroyed) return TargetDestroyed(world, attacker, target);
  // An expendable target that stands has only taken its loss; it gets no wear, no news and no
  // waking.
  if ((flags & combat_type_flags::kExpendable) != 0) return 1;
  if ((flags & combat_type_flags::kFacility) == 0)
    TargetHolds(world, attacker, target, mode, inverse * value, loss);
  else
    FacilityHolds(world, attacker, target);
  // Capped only now, so the retreat test in TargetHolds saw the full sum.
  QualityD(t) = std::min(QualityD(t), 1.0f);
  ClearUnitFlags(t.flags, unit_flags::kUnchanged);
  WakeScheduledUnit(target);
  // Comes after the losses and the quality changes, because the combat values have to reflect
  // both.
  target.RecomputeCombatValues();
  return 1;
}
