/*
 * Empties a carrier. ReleaseStack picks its direct loads out of the stack's chain, sends attached
 * ones to the reserve through ReturnAttachedToReserve and sets the others down through
 * DetachFromStack, then makes the based aircraft leave. Both paths unlink the unit from the chain
 * of the stack's top before they file it or enter it on a hex.
 */
#include "units/unit_stack_release.h"

#include <algorithm>
#include <vector>

#include "units/hex_entry.h"
#include "units/unit_cooldown.h"
#include "units/unit_facing.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_removal.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_speed.h"
#include "units/unit_stack.h"
#include "world/hex_map.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr float kSetDownDisorder = 0.6f;
constexpr float kLandedAwayQuality = 0.8f;
constexpr uint32_t kLandsAnywhere = 1u << 22;  // typeFlags: set down anywhere without loss
constexpr int kAircraftCategory = 1;

// qualityD, the unit's disorder.
float& Disorder(UnitRecord& rec) { return rec.float152; }

int IntensityOf(const CUnitList& unit) {
  const int intensity = OrderByte(unit.rec.confirmedOrders, kOrderByte42);
  // An order byte of 0 means no intensity was set and counts as 100.
  return std::min(intensity == 0 ? 100 : intensity, 200);
}

// The aircraft based on the carrier leave for the neighbour it faces (its own hex off the map).
void SendBasedAircraftAway(CWorld& world, CUnitList& carrier) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(carrier.Position());
  if (!cell) return;
  // Gathered first and redirected afterwards, so the walk over the hex is finished before a unit
  // on it gets new orders.
  std::vector<CUnitList*> based;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    if (unit.rec.category == kAircraftCategory && (unit.rec.flags & unit_flags::kOnCarrier) != 0 &&
        unit.rec.confirmedOrders.word[w::kSecondUnit] == carrier.rec.storedIdentity)
      based.push_back(&unit);
    return true;
  });
  const uint32_t ahead = world.map.Neighbour(carrier.Position(), FacingDirection(carrier.rec.facing));
  for (CUnitList* unit : based) {
    // Cleared before the redirect, which then works on a unit no longer marked as based.
    ClearUnitFlags(unit->rec.flags, unit_flags::kOnCarrier);
    RedirectToHex(world, *unit, ahead, false, true);
  }
}

}  // namespace

void ReturnAttachedToReserve(CWorld& world, CUnitList& carrier, CUnitList& unit) {
  CancelOrdersBySimulation(world, unit);
  UnlinkFromStack(world, StackTop(world, carrier), unit);
  // The bit goes into both order blocks so that they agree; IsInReserve, for one, looks only at
  // the working block.
  SetOrderBits(unit.rec.confirmedOrders, w::kDeployment, order_word15::kReserve);
  SetOrderBits(unit.rec.workingOrders, w::kDeployment, order_word15::kReserve);
  CountEnteringReserve(world, unit);
  FileUnit(world, unit);
}

void DetachFromStack(CWorld& world, CUnitList& carrier, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  // Found from the carrier, because the chain hangs on the top of the stack, which may be another
  // unit when the carrier is carried itself.
  UnlinkFromStack(world, StackTop(world, carrier), unit);
  UpdateUnitSpeed(world, unit, IntensityOf(unit));
  SetCooldownOnEntry(unit);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  Disorder(rec) = kSetDownDisorder;
  const uint32_t followUp = rec.confirmedOrders.word[w::kSecondHex];
  // A second hex in the confirmed orders takes precedence over the carrier's own hex.
  const uint32_t landing = followUp != 0 ? followUp : carrier.Position();
  // Landing off the carrier's hex costs a fifth of this quality, so 0.7 becomes 0.56, unless the
  // type may land anywhere.
  if (landing != carrier.Position() && (unit.type == nullptr || (unit.type->typeFlags & kLandsAnywhere) == 0))
    rec.qualityFactors[0] *= kLandedAwayQuality;
  // Entering the hex can fail or leave the unit dead, so its combat values are recomputed only
  // when neither happened. The carrier's are recomputed in any case, since its load has changed.
  if (EnterHex(world, unit, landing, 0) && unit.IsLive()) unit.RecomputeCombatValues();
  carrier.RecomputeCombatValues();
}

void ReleaseStack(CWorld& world, CUnitList& carrier, bool remove) {
  std::vector<CUnitList*> carried;
  // The chain also holds loads of other carriers in the stack, hence the test on the direct
  // carrier. The list is complete before the first release, because each release relinks the
  // chain.
  for (CUnitList* member : StackMembers(world, StackTop(world, carrier)))
    if (member->rec.carrier == carrier.rec.storedIdentity) carried.push_back(member);
  for (CUnitList* unit : carried) {
    if ((unit->rec.flags & unit_flags::kCarried) != 0) {
      ReturnAttachedToReserve(world, carrier, *unit);
      continue;
    }
    // Overwrites any second hex the unit had, so DetachFromStack lands it on the carrier's hex and
    // takes no quality for landing away.
    StoreOrderWord(unit->rec.confirmedOrders, w::kSecondHex, carrier.Position());
    DetachFromStack(world, carrier, *unit);
    // Removal comes after the set-down, when the unit is out of the chain, and is skipped if the
    // set-down already ended it.
    if (remove && unit->IsLive()) RemoveUnitFromGame(world, *unit, true);
  }
  if (carrier.rec.basedCount != 0) SendBasedAircraftAway(world, carrier);
  carrier.rec.basedCount = 0;
}
