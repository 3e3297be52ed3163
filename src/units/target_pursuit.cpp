/*
 * Keeps a unit heading for the unit its orders name: each call picks the identity to follow, looks
 * it up, then marks contact, redirects, waits or gives up. The holds are tested first and leave
 * the orders untouched. The clearing, marking and cancelling steps all pass over an attached unit.
 */
#include "units/target_pursuit.h"

#include "units/contact_rules.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_path.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kPursueTarget = 0x20000;      // order word 11: follow word 7
constexpr uint32_t kPursueSecond = 0x80000;      // order word 11: follow word 8
constexpr uint32_t kInContact = 0x40;            // order word 12: the target shares the unit's hex
// Leaves out 0x40, so a contact mark set on one call does not block the next, which has to clear
// it once the target moves off.
constexpr uint32_t kSubStatesThatHold = 0x9F;    // order word 12: sub-states that leave pursuit alone
constexpr uint32_t kReturnLegUnlocked = 0x400;   // unit flag: a return leg does not hold the pursuit
constexpr uint32_t kAttachedPursues = 0x100000;  // type flag word 2

bool HeldByReturnLeg(const CUnitList& unit) {
  const bool returning = unit.paths[1] != nullptr && (unit.paths[1]->head.flags & path_flags::kReset) != 0;
  return returning && (unit.rec.flags & kReturnLegUnlocked) == 0;
}

bool StandsOnTheMap(const CUnitList& target) {
  const UnitRecord& rec = target.rec;
  return target.IsLive() && (rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0 &&
         rec.carrier == 0;
}

}  // namespace

void PursueTargetUnit(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (HeldByReturnLeg(unit) || (orders.word[w::kMask] & kSubStatesThatHold) != 0) return;
  const bool attached = (rec.flags & unit_flags::kCarried) != 0;
  uint32_t identity = 0;
  if (attached) {
    if (unit.type == nullptr || (unit.type->typeFlags2 & kAttachedPursues) == 0) return;
    identity = orders.word[w::kTargetUnit];
  } else {
    // Cleared before the order kind is read, so a unit that no longer pursues does not keep an old
    // contact mark.
    ClearOrderBits(orders, w::kMask, kInContact);
    const uint32_t kinds = orders.word[w::kKinds];
    if ((kinds & kPursueTarget) != 0)
      identity = orders.word[w::kTargetUnit];
    else if ((kinds & kPursueSecond) != 0)
      identity = orders.word[w::kSecondUnit];
    else
      return;
  }
  CUnitList* target = world.UnitByIdentity(identity);
  if (target == nullptr) {
    // Only the two pursuit bits go when the identity finds no unit; the full cancel below is for a
    // target that exists but is off the map or unknown.
    if (!attached) ClearOrderBits(orders, w::kKinds, kPursueTarget | kPursueSecond);
    return;
  }
  const uint32_t targetHex = target->Position();
  if (StandsOnTheMap(*target)) {
    if (targetHex == unit.Position()) {
      if (!attached) SetOrderBits(orders, w::kMask, kInContact);
      return;
    }
    // Comes before the sight test, so a unit already bound for the target's hex carries on even
    // when its owner does not know of the target.
    if (targetHex == orders.word[w::kDestination]) return;
    if (UnitKnownTo(world, rec.owner, *target)) {
      RedirectToHex(world, unit, targetHex, false, true);
      return;
    }
  }
  if (!attached) CancelOrdersBySimulation(world, unit);
}
