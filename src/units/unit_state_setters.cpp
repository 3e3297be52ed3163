// The state setters of a unit: repair state, refit, hold, active and reserve.
#include <algorithm>
#include <mutex>
#include <optional>

#include "units/hex_capture.h"
#include "units/unit_order_setters.h"
#include "world/hex_unit_queries.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kActiveStrength = 1.0f;

UnitOrders& Block(CUnitList& unit, bool confirmed) {
  return confirmed ? unit.rec.confirmedOrders : unit.rec.workingOrders;
}

float BaseValueOf(const CUnitList& unit) { return unit.type != nullptr ? unit.type->baseValue : 0.0f; }

// Below full strength a unit is under repair (in both blocks) and its repair cost is what is missing.
void FollowRepairState(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  // Strength above full counts as whole too, so the missing part is never negative. 6 of 10 at a
  // base value of 50 costs 4 x 50 = 200.
  const bool whole = rec.strength >= rec.fullStrength;
  for (UnitOrders* block : {&rec.confirmedOrders, &rec.workingOrders}) {
    if (whole) {
      ClearOrderBits(*block, 15, order_word15::kUnderRepair);
    } else {
      SetOrderBits(*block, 15, order_word15::kUnderRepair);
    }
  }
  unit.RepairCost() = whole ? 0.0f : (rec.fullStrength - rec.strength) * BaseValueOf(unit);
}

std::optional<uint32_t> CellOf(CWorld& world, const CUnitList& unit) { return world.map.CellIndexOf(unit.Position()); }

void RecountUnitHex(CWorld& world, const CUnitList& unit) {
  if (const std::optional<uint32_t> cell = CellOf(world, unit)) RecountHexCapabilities(world, *cell);
}


// The kind of units that a reserved manpower structure's hex reviews: 2 for a type that needs a
// water neighbour, 1 for a combat type, else 0.
int ReviewKindOf(const UnitType& type) {
  if ((type.typeFlags2 & unit_type_flags2::kManpowerType) == 0 || type.hexKindByte != 0) return 0;
  // Tested before the combat flag, so a type with both flags gives 2.
  if ((type.typeFlags2 & unit_type_flags2::kNeedsWaterNeighbour) != 0) return 2;
  if ((type.typeFlags & unit_type_flags::kCombatUnit) != 0) return 1;
  return 0;
}

// Draws the manpower that an activation needs. Confirmed, the cost moves from the reserve to the
// army (and out of what this machine booked as pending); unconfirmed, it is only booked as pending.
bool DrawManpower(CRegion* region, bool confirmed, float cost) {
  if (region == nullptr) return false;
  std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  if (confirmed) {
    // The pending amount is left out of this test because it may already hold this same cost,
    // booked by the unconfirmed pass. The reserve must exceed the cost: 100 against 100 fails.
    if (!(region->popMinReserve > cost)) return false;
    region->popMinReserve -= cost;
    region->popTotalArmy += cost;
    region->pendingManpower -= cost;
    return true;
  }
  // Bookings not yet confirmed count as spent. With a reserve of 100 and a cost of 60, booking
  // leaves 100 - 60 = 40 free; confirming makes it 40 - 0, so the cost is taken once.
  if (!(region->popMinReserve - region->pendingManpower > cost)) return false;
  region->pendingManpower += cost;
  return true;
}

// The reverse of DrawManpower. An unconfirmed return may take the pending amount below 0 until the
// confirmed pass adds the cost to it and to the reserve.
void ReturnManpower(CRegion* region, bool confirmed, float cost) {
  if (region == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  if (confirmed) {
    region->popMinReserve += cost;
    region->pendingManpower += cost;
    region->popTotalArmy -= cost;
  } else {
    region->pendingManpower -= cost;
  }
}

}  // namespace

// Compares the confirmed refit bit with its earlier value, so a caller has to read `wasInRefit`
// before it touches the orders. The owner's count moves only on a change.
void CountRefit(CWorld& world, const CUnitList& unit, bool wasInRefit) {
  CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (owner == nullptr) return;
  const bool inRefit = (unit.rec.confirmedOrders.word[12] & order_word12::kRefit) != 0;
  if (inRefit && !wasInRefit) ++owner->refitCount;
  if (!inRefit && wasInRefit && owner->refitCount > 0) --owner->refitCount;
}

// Strength is kept once, not per order block, so an unconfirmed call does nothing. Raising the
// full strength alone puts a whole unit under repair.
void CUnitList::SetFullStrength(bool confirmed, float value) {
  if (!confirmed) return;
  rec.fullStrength = value;
  FollowRepairState(*this);
}

void CUnitList::SetStrength(bool confirmed, float value) {
  if (!confirmed) return;
  rec.strength = value;
  FollowRepairState(*this);
  RecomputeCombatValues();
}

void CUnitList::SetOrderFlag31(CWorld& world, bool confirmed, bool on) {
  const bool wasInRefit = (rec.confirmedOrders.word[12] & order_word12::kRefit) != 0;
  UnitOrders& orders = Block(*this, confirmed);
  if (on) {
    CancelOrders(world, *this, confirmed);
    SetOrderBits(orders, 12, order_word12::kRefit);
    // Set after the cancelling, so these bits stand whatever that wrote to the block. A refitting
    // unit is in reserve as well.
    SetOrderBits(orders, 15, order_word15::kReserve | order_word15::kUnderRepair);
    if (confirmed) RepairCost() = std::max(0.0f, rec.fullStrength - rec.strength) * BaseValueOf(*this);
  } else {
    ClearOrderBits(orders, 12, order_word12::kRefit | order_word12::kBit24);
    // The reserve bit stays: leaving refit does not make the unit active, SetActiveState does.
    ClearOrderBits(orders, 15, order_word15::kUnderRepair);
  }
  if (confirmed) CountRefit(world, *this, wasInRefit);
  CountOrderChange(*this, confirmed);
}

void CUnitList::SetOrderFlag29(CWorld& world, bool confirmed, bool on, bool holdValue) {
  UnitOrders& orders = Block(*this, confirmed);
  if (on) {
    CancelOrders(world, *this, confirmed);
    SetOrderBits(orders, 12, order_word12::kHold);
    if (holdValue) {
      SetOrderBits(orders, 12, order_word12::kHoldValue);
    } else {
      ClearOrderBits(orders, 12, order_word12::kHoldValue);
    }
    ClearOrderBits(orders, 15, order_word15::kUnderRepair);
    SetOrderBits(orders, 15, order_word15::kReserve);
    if (confirmed) RecountUnitHex(world, *this);
  } else {
    ClearOrderBits(orders, 12, order_word12::kHold | order_word12::kHoldValue);
  }
  CountOrderChange(*this, confirmed);
}

// Unlike refit and hold, this flag cancels no orders and leaves the reserve bit alone.
void CUnitList::CommitOrderFlag30(bool confirmed, bool on) {
  UnitOrders& orders = Block(*this, confirmed);
  if (on) {
    SetOrderBits(orders, 12, order_word12::kFlag30);
  } else {
    ClearOrderBits(orders, 12, order_word12::kFlag30);
  }
  CountOrderChange(*this, confirmed);
}

void CUnitList::SetActiveState(CWorld& world, bool confirmed, bool reserve, bool force) {
  UnitOrders& orders = Block(*this, confirmed);
  // A unit that is not live counts as in reserve: reserving it changes nothing, while activating
  // it goes ahead even with the bit clear.
  const bool inReserve = !IsLive() || (orders.word[15] & order_word15::kReserve) != 0;
  // A call that changes nothing still makes its counter step: both passes of a command then make
  // the same steps, whatever state each pass finds.
  if (inReserve == reserve || type == nullptr) {
    CountOrderChange(*this, confirmed);
    return;
  }
  const bool manpower = (type->typeFlags2 & unit_type_flags2::kManpowerType) != 0;
  // The cost is the type's and not scaled by strength, so a unit that has lost strength still
  // gives back what its activation drew.
  const float cost = static_cast<float>(type->costWord);
  CRegion* owner = world.PlayerRegion(rec.owner);

  if (!reserve) {
    if (rec.strength >= kActiveStrength || force) {
      // Manpower is drawn before any order bit changes, so a refusal leaves the unit's confirmed
      // orders as they were. `force` skips the strength test but not this one.
      if (manpower && !DrawManpower(owner, confirmed, cost)) {
        // Not enough manpower in reserve: the unit stays where the confirmed copy has it.
        if (confirmed) {
          // Only the reserve bit is copied back; the other working bits of word 15 keep their
          // values.
          StoreOrderWord(rec.workingOrders, 15,
                         (rec.workingOrders.word[15] & ~order_word15::kReserve) |
                             (rec.confirmedOrders.word[15] & order_word15::kReserve));
        }
        CountOrderChange(*this, confirmed);
        return;
      }
      const bool wasInRefit = (rec.confirmedOrders.word[12] & order_word12::kRefit) != 0;
      ClearOrderBits(orders, 12, order_word12::kRefit | order_word12::kHold | order_word12::kBit24);
      ClearOrderBits(orders, 15, order_word15::kReserve | order_word15::kUnderRepair);
      if (confirmed) CountRefit(world, *this, wasInRefit);
    } else {
      // Below strength 1 and without `force` the unit goes into refit instead, which keeps it in
      // reserve and draws no manpower.
      SetOrderFlag31(world, confirmed, true);
    }
    if (confirmed) {
      // This runs after the turn to refit as well, not only after an activation.
      ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
      WakeScheduledUnit(*this);
      RecomputeCombatValues();
    }
    CountOrderChange(*this, confirmed);
    return;
  }

  // A city type is not put into reserve; only the counter steps.
  if ((type->typeFlags2 & unit_type_flags2::kCity) != 0) {
    CountOrderChange(*this, confirmed);
    return;
  }
  if (manpower) {
    ReturnManpower(owner, confirmed, cost);
    if (confirmed && type->sideStructureByte != 0) {
      if (const std::optional<uint32_t> cell = CellOf(world, *this))
        ReviewUnitsBoundForHex(world, *cell, false, true, -1, ReviewKindOf(*type));
    }
  }
  CancelOrders(world, *this, confirmed);
  SetOrderBits(orders, 15, order_word15::kReserve);
  if (confirmed) {
    rec.float152 = 0.0f;
    // Recounted once the reserve bit is set, so the hex is counted with the unit's new state.
    RecountUnitHex(world, *this);
    RecomputeCombatValues();
  }
  CountOrderChange(*this, confirmed);
}
