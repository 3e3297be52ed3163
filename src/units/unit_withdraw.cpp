/*
 * Takes a unit off the map into its owner's reserve, directly through Withdraw or from an order
 * through WithdrawOnOrder. Withdraw finds the base first, then ends the orders, releases the
 * stack, leaves the hex, marks the unit as reserve and files it again, and after that moves its
 * manpower between the owner's totals. WithdrawOnOrder calls it when the order bits allow and, if
 * a live unit could not withdraw, rewrites those bits, which decide what the next call does.
 */
#include "units/unit_withdraw.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "units/base_search.h"
#include "units/hex_entry.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_removal.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_stack_release.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kKeptKindBits = order_word11::kDeployOnReady;  // kept through the withdrawal
constexpr uint32_t kKeptExtraBits = 0x99000000;                   // order word 1: hold-target and stack bits
constexpr uint32_t kWithdrawnFlags = 0x900100;                    // besides what ending the orders clears
constexpr uint32_t kTravelMoveFlags = 0xA1D0;
// The withdrawal order and the kinds that keep it waiting.
constexpr uint32_t kWithdrawKind = 0x4;
constexpr uint32_t kBlockingKinds = 0xFF8002;
constexpr uint32_t kRetryLater = 0x2000;   // move flag: the withdrawal is retried on a later clock
constexpr uint32_t kAskOwner = 0x2;        // order kind: the owner is asked where to go
constexpr uint32_t kGiveUp = 0x80000000u;  // order kind: the withdrawal gave up
constexpr int32_t kStatusAsking = 2;
constexpr float kPi = 3.14159265358979f;
// The facing a unit takes in its base by the base's place on the hex (0..5; 6 keeps its facing).
constexpr float kBaseFacing[6] = {5 * kPi / 3, 0.0f, kPi / 3, 4 * kPi / 3, kPi, 2 * kPi / 3};

float& Disorder(UnitRecord& rec) { return rec.float152; }

}  // namespace

bool Withdraw(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (rec.carrier != 0 || rec.typeNumber == kEliminationUnitType || (rec.flags & unit_flags::kBaseBound) != 0)
    return false;
  uint32_t hex = unit.Position();
  const uint32_t baseHex = rec.confirmedOrders.word[w::kBaseHex];
  // A naval unit may stand on its base hex or next to it; the base, the ground and the entry are
  // then all judged at the base hex.
  if (rec.branch == kNavalBranch && baseHex != 0 && HexStepDistance(world.map, hex, baseHex) < 2) hex = baseHex;
  const CUnitList* base = BaseUnitOnHex(world, hex, rec.branch, rec.owner, true);
  const HexCell* cell = world.map.CellAt(hex);
  if (base == nullptr || cell == nullptr || cell->LoadOwner() != rec.owner) return false;
  // Read before the unit changes hexes, so the facing step near the end does not need the base
  // again.
  const uint8_t basePlace = base->rec.positionByte;
  if (hex != unit.Position()) {
    LeaveHex(world, unit);
    if (!EnterHex(world, unit, hex, 0) || !unit.IsLive()) return false;
  }

  // Saved before EndUnitOrders and put back into both order sets below, so ending the orders
  // cannot lose them.
  const uint32_t keptKinds = rec.confirmedOrders.word[w::kKinds] & kKeptKindBits;
  const uint32_t keptExtra = rec.confirmedOrders.word[w::kExtraFlags] & kKeptExtraBits;
  EndUnitOrders(world, unit);
  ClearUnitFlags(rec.flags, kWithdrawnFlags);
  Disorder(rec) = 0.0f;

  ReleaseStack(world, unit, false);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  ClearUnitFlags(rec.moveFlags, kTravelMoveFlags);
  LeaveHex(world, unit);
  for (UnitOrders* orders : {&rec.confirmedOrders, &rec.workingOrders}) {
    SetOrderBits(*orders, w::kDeployment, order_word15::kReserve);
    SetOrderBits(*orders, w::kKinds, keptKinds);
    SetOrderBits(*orders, w::kExtraFlags, keptExtra);
  }
  FileUnit(world, unit);

  CountEnteringReserve(world, unit);
  if (CRegion* owner = world.PlayerRegion(rec.owner)) {
    const float manpower = unit.CostValue();
    std::lock_guard<std::recursive_mutex> hold(owner->WorkingCopyLock());
    owner->popMinReserve += manpower;
    // Manpower of 80 against an army of 50 leaves the army at 0, while the reserve still gains the
    // full 80.
    owner->popTotalArmy = std::max(0.0f, owner->popTotalArmy - manpower);
  }
  // A place of 6 or more keeps the facing; it would also index past the six entries of the table.
  if ((rec.branch == kAirBranch || rec.branch == kNavalBranch) && basePlace < 6) {
    StoreUnitField(rec.facing, kBaseFacing[basePlace]);
    StoreUnitField(rec.facingCopy, kBaseFacing[basePlace]);
  }
  unit.RecomputeCombatValues();
  world.Port().RequestFullRefresh();
  return true;
}

bool WithdrawOnOrder(CWorld& world, CUnitList& unit) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  const uint32_t kinds = orders.word[w::kKinds];
  // Once the owner is asked, the kinds hold both 0x4 and 0x2. The blocking mask contains 0x2, so
  // the order waits here until that bit is cleared.
  if ((kinds & kWithdrawKind) == 0 || (kinds & kBlockingKinds) != 0) return false;
  // A unit that died in the attempt also ends here, before the order bits are touched.
  if (Withdraw(world, unit) || !unit.IsLive()) return true;
  if ((unit.rec.moveFlags & kRetryLater) != 0) {
    ClearOrderBits(orders, w::kKinds, kWithdrawKind);
  } else if (const CRegion* owner = world.PlayerRegion(unit.rec.owner);
             owner != nullptr && owner->status == kStatusAsking) {
    SetOrderBits(orders, w::kKinds, kAskOwner);
  } else {
    SetOrderBits(orders, w::kKinds, kGiveUp);
    // With the withdrawal bit gone, the first test above turns the next call away, so the attempt
    // is not repeated without a new order.
    ClearOrderBits(orders, w::kKinds, kKeptKindBits | kWithdrawKind);
  }
  RefreshWorkingOrders(world, unit);
  return false;
}
