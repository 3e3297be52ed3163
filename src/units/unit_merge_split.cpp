/*
 * Carries out the merge, split, stand-down and disband orders held as bits in a unit's extra order
 * word. Merging pools the strength and stocks of two units in one and removes the other; splitting
 * halves them with a newly deployed unit. A request that cannot fit its partner or type is
 * cancelled, while one that only has to wait keeps its bit, so a later call tries again.
 * Disbanding has its own entry point and reports whether it went ahead.
 */
#include "units/unit_merge_split.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "units/deploy_new_units.h"
#include "units/free_unit_turn_state.h"
#include "units/hex_contact_check.h"
#include "units/unit_combat_fields.h"
#include "units/unit_cooldown.h"
#include "units/unit_disband.h"
#include "units/unit_motion_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_removal.h"
#include "units/unit_stack.h"
#include "units/unit_stack_release.h"
#include "units/unit_type_value.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kMergeOrder = 0x4000000;     // order word 1
constexpr uint32_t kSplitOrder = 0x2000000;     // order word 1
constexpr uint32_t kStandDownOrder = 0x400000;  // order word 1
// Two bits, 0x8000000 and 0x10000000: either one asks for disbanding, and the higher one is also
// the sell bit below.
constexpr uint32_t kDisbandOrder = 0x18000000;  // order word 1
constexpr uint32_t kSellOrder = 0x10000000;     // order word 1
constexpr uint32_t kFatigued = 0x40000;         // unit flag
constexpr float kMostMerged = 1.75f;            // size units two merging units may hold
constexpr float kMostFullStrength = 1.5f;       // size units of a merged unit's full strength
constexpr float kLeastToSplit = 0.9f;           // size units a unit needs to split

// Passes any finite size above zero, fractions included; NaN, infinity, zero and negatives fail,
// so the limits multiplied from it stay meaningful.
bool Whole(float sizeUnit) { return std::isfinite(sizeUnit) && sizeUnit > 0.0f; }

// Each quality of `into` as the strength-weighted mean of the two units'; two units without strength
// keep the absorbing unit's.
void BlendQualities(UnitRecord& into, UnitRecord& from) {
  const float total = into.strength + from.strength;
  // Written as a negated test so that a NaN total is turned away along with zero, before the
  // division.
  if (!(total > 0.0f)) return;
  float* const intoQualities[5] = {&QualityA(into), &QualityB(into), &QualityC(into), &QualityD(into),
                                   &QualityEField(into)};
  float* const fromQualities[5] = {&QualityA(from), &QualityB(from), &QualityC(from), &QualityD(from),
                                   &QualityEField(from)};
  // With 3 elements at 0.8 absorbing 1 element at 0.4, the result is (0.4 * 1 + 0.8 * 3) / 4 =
  // 0.7.
  for (int q = 0; q < 5; ++q)
    *intoQualities[q] = (*fromQualities[q] * from.strength + *intoQualities[q] * into.strength) / total;
}

// The units `from` carries join the stack of `into`, ahead of those it carried already.
void TakeOverStack(CWorld& world, CUnitList& into, CUnitList& from) {
  const std::vector<CUnitList*> members = StackMembers(world, from);
  if (members.empty()) return;
  for (CUnitList* member : members) StoreUnitField(member->rec.carrier, into.rec.storedIdentity);
  // The last member must take the old head of the absorbing unit's chain before the next line
  // overwrites that head, or the units already carried would drop out of the chain.
  members.back()->rec.stackNext = into.rec.stackNext;
  into.rec.stackNext = members.front()->rec.storedIdentity;
  from.rec.stackNext = 0;
}

// The order matters: qualities are blended while both strengths are still separate, because those
// are the weights. The partner then gives up its strength, stocks and stack before it is removed,
// so nothing it handed over is still attached to it.
void Absorb(CWorld& world, CUnitList& unit, CUnitList& partner, float sizeUnit) {
  UnitRecord& rec = unit.rec;
  UnitRecord& other = partner.rec;
  BlendQualities(rec, other);
  rec.combatBonus = 0;
  SetCooldownOnEntry(unit);
  rec.word172 = static_cast<uint16_t>(rec.word172 + other.word172);
  rec.word174 = static_cast<uint16_t>(rec.word174 | other.word174);
  rec.strength += other.strength;
  for (int stock = 0; stock < 3; ++stock) rec.stocks[stock] += other.stocks[stock];
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  // For a size unit of 2, full strengths of 2 and 2 are held to 3 rather than 4. The strength
  // summed above has no such cap here.
  rec.fullStrength = std::min(rec.fullStrength + other.fullStrength, kMostFullStrength * sizeUnit);
  unit.RecomputeCombatValues();
  other.attack = other.defence = other.strength = 0.0f;
  for (float& stock : other.stocks) stock = 0.0f;
  ClearUnitFlags(other.stateFlags, kCombatProfileValid);
  TakeOverStack(world, unit, partner);
  RemoveUnitFromGame(world, partner, true);
}

void Merge(CWorld& world, CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  CUnitList* partner = world.UnitByIdentity(rec.confirmedOrders.word[w::kSecondUnit]);
  // A partner that is gone, in reserve, of another owner or type, or the unit itself ends the
  // order. Since the types match, one size unit serves for both.
  if (partner == nullptr || partner == &unit || !partner->IsLive() || InReserve(partner->rec) ||
      partner->rec.owner != rec.owner || partner->rec.typeNumber != rec.typeNumber) {
    CancelOrdersBySimulation(world, unit);
    return;
  }
  // Being on different hexes or too large together only postpones the merge: the order stays set.
  // With a size unit of 2, the two may hold up to 3.5 elements.
  const float sizeUnit = UnitTypeClassScale(world, *unit.type);
  if (partner->Position() != unit.Position() || !Whole(sizeUnit) ||
      partner->rec.strength + rec.strength > kMostMerged * sizeUnit)
    return;
  Absorb(world, unit, *partner, sizeUnit);
  CancelOrdersBySimulation(world, unit);
}

// The new unit takes the splitting unit's course, facing, qualities and the half of all it has.
void SplitOff(CWorld& world, CUnitList& unit, CUnitList& half) {
  UnitRecord& rec = unit.rec;
  UnitRecord& made = half.rec;
  for (int word : {w::kWord13, w::kSettings, w::kBaseHex})
    StoreOrderWord(made.confirmedOrders, word, rec.confirmedOrders.word[word]);
  // Facing and target facing get the same value, and so do aim angle and aim target below, so the
  // new unit starts with no turn pending.
  StoreUnitField(made.facing, rec.facing);
  SetTargetFacing(made, rec.facing);
  SetAimAngle(made, AimAngle(rec));
  AimTarget(made) = AimAngle(rec);
  const uint32_t target = rec.confirmedOrders.word[w::kTargetHex];
  if (target != 0) RedirectToHex(world, half, target, false, true);
  std::copy(std::begin(rec.qualityFactors), std::end(rec.qualityFactors), made.qualityFactors);
  QualityD(made) = QualityD(rec);
  QualityEField(made) = QualityEField(rec);
  made.combatBonus = 0;
  SetCooldownOnEntry(half);
  // The halving comes before the copy, so both units end with equal shares: a strength of 2
  // becomes 1 and 1.
  rec.strength *= 0.5f;
  rec.fullStrength *= 0.5f;
  for (float& stock : rec.stocks) stock *= 0.5f;
  made.strength = rec.strength;
  made.fullStrength = rec.fullStrength;
  std::copy(std::begin(rec.stocks), std::end(rec.stocks), made.stocks);
  half.RecomputeCombatValues();
  unit.RecomputeCombatValues();
  CancelOrdersBySimulation(world, half);
  CancelOrdersBySimulation(world, unit);
}

void Split(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const float sizeUnit = UnitTypeClassScale(world, *unit.type);
  // A type without a size has no halves: the request is dropped.
  if (!Whole(sizeUnit)) return CancelOrdersBySimulation(world, unit);
  // With a size unit of 2 the threshold is 1.8. A unit at strength 1.5 with full strength 2 keeps
  // its order and waits to recover; with full strength 1.6 it could not get there by refilling, so
  // the order is dropped.
  if (rec.strength < kLeastToSplit * sizeUnit) {
    if (rec.fullStrength < kLeastToSplit * sizeUnit) CancelOrdersBySimulation(world, unit);
    return;
  }
  // Carried units are let go first, as SplitOff shares out strength and stocks but no stack. If no
  // live unit is deployed afterwards, the split order stays set.
  ReleaseStack(world, unit, true);
  CUnitList* half = DeployNewUnits(world, rec.owner, rec.typeNumber, 1, unit.Position());
  if (half == nullptr || !half->IsLive()) return;
  // A provisional strength for the redirect and cooldown steps in SplitOff, which writes the final
  // figures after them.
  half->rec.strength = half->rec.fullStrength = rec.fullStrength * 0.5f;
  SplitOff(world, unit, *half);
}

void StandDown(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  // Failing one of these conditions, or having enemies around, leaves the order in place for
  // another try.
  if ((unit.rec.flags & kFatigued) != 0 || !turn.mayStay || !cell || world.map.Cell(*cell)->coverage <= 1) return;
  if (EnemiesAround(world, unit, unit.Position())) return;
  CancelOrdersBySimulation(world, unit);
  RedirectToHex(world, unit, unit.Position(), false, true);
}

}  // namespace

void MergeSplitOrStandDown(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  // Merge and Split dereference the type without checking it themselves.
  if (unit.type == nullptr) return;
  // Held by reference, so each test below reads the order word as the step before left it.
  const UnitOrders& orders = unit.rec.confirmedOrders;
  if ((orders.word[w::kExtraFlags] & kMergeOrder) != 0) Merge(turn.world, unit);
  if ((orders.word[w::kExtraFlags] & kSplitOrder) != 0) Split(turn.world, unit);
  if ((orders.word[w::kExtraFlags] & kStandDownOrder) != 0) StandDown(turn);
}

bool DisbandAtBase(CWorld& world, CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  const uint32_t extra = rec.confirmedOrders.word[w::kExtraFlags];
  // The lower disband bit alone disbands without the sell flag; the higher bit sets it.
  if ((extra & kDisbandOrder) == 0 || rec.branch == 0 || (rec.flags & unit_flags::kOnCarrier) == 0) return false;
  Disband(world, unit, (extra & kSellOrder) != 0);
  return true;
}
