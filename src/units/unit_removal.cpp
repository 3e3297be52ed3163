#include "units/unit_removal.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "units/unit_order_setters.h"
#include "units/unit_stack.h"
#include "units/unit_stack_release.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

// What a unit's orders leave behind them: heading for a carrier or base, the fully-supplied mark and
// the order-driven states; the move flag of a unit under orders.
constexpr uint32_t kOrderStateFlags = 0x4230000;
constexpr uint32_t kOrderMoveFlags = 0x10000;
// Set on a unit that was alive when it was removed: it died in this game rather than being read dead.
constexpr uint32_t kRemovedAlive = 0x80000000u;
constexpr uint32_t kStateFlag30 = 1u << 30;
// The share of a facility's manpower that goes back to the reserve pool rather than being lost.
constexpr float kFacilityManpowerReturned = 0.9f;

// The owner's books for a unit lost with its manpower: a facility's workers mostly go back to the
// reserve; everyone else counts as lost, and the army pool shrinks by all of it.
void BookManpowerLoss(CWorld& world, const CUnitList& unit) {
  CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (owner == nullptr || unit.type == nullptr) return;
  const float manpower = unit.CostValue();
  const bool facility = (unit.type->typeFlags & unit_type_flags::kStructure) != 0;
  const float returned = facility ? manpower * kFacilityManpowerReturned : 0.0f;
  std::lock_guard<std::recursive_mutex> hold(owner->WorkingCopyLock());
  owner->popMinReserve += returned;
  owner->popTotalArmy = std::max(0.0f, owner->popTotalArmy - returned);
  owner->AddUnitLosses(manpower - returned);
}

}  // namespace

void EndUnitOrders(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  CancelOrdersBySimulation(world, unit);
  for (const int word : {w::kExtraFlags, w::kOrderType, w::kMask}) StoreOrderWord(rec.confirmedOrders, word, 0);
  ClearUnitFlags(rec.flags, kOrderStateFlags);
  ClearUnitFlags(rec.moveFlags, kOrderMoveFlags);
  rec.actionStep = 0;
  rec.waitCount = 0;
  RefreshWorkingOrders(world, unit);
}

namespace {

// Off its hex and out of its schedule list; the hex's presence flags follow from the units left.
void TakeOffMap(CWorld& world, CUnitList& unit) {
  int64_t cell = -1;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kHexChains));
    cell = unit.chainCell;
  }
  if (cell >= 0) {
    const uint32_t index = static_cast<uint32_t>(cell);
    world.RemoveUnitFromHex(index, unit);
    const HexCell* left = world.map.Cell(index);
    if (left != nullptr && (left->LoadOccupancy() & hex_occupancy::kCategoryBits) != 0)
      RecountHexCapabilities(world, index);
  }
  LeaveSchedule(unit);
  SetOrderBits(unit.rec.confirmedOrders, w::kDeployment, order_word15::kReserve);
  SetOrderBits(unit.rec.workingOrders, w::kDeployment, order_word15::kReserve);
}

// The units that `unit` carries, directly or inside one another: for a unit on its own its whole
// chain; for a carried unit the members of its top's chain whose carriers lead up to it.
std::vector<CUnitList*> CarriedBy(CWorld& world, CUnitList& unit) {
  CUnitList& top = StackTop(world, unit);
  std::vector<CUnitList*> members = StackMembers(world, top);
  if (&top == &unit) return members;
  std::vector<CUnitList*> carried;
  for (CUnitList* member : members) {
    for (CUnitList* up = member; up != nullptr && up != &top;) {
      up = world.UnitByIdentity(up->rec.carrier);
      if (up == &unit) {
        carried.push_back(member);
        break;
      }
    }
  }
  return carried;
}

}  // namespace

int RemoveUnitFromGame(CWorld& world, CUnitList& unit, bool quiet) {
  UnitRecord& rec = unit.rec;
  const bool wasDead = (rec.flags & unit_flags::kDead) != 0;
  int removed = 0;
  if (!wasDead) {
    removed = 1;
    if (!quiet && (rec.flags & (unit_flags::kBaseBound | unit_flags::kCarried)) == 0)
      if (CRegion* owner = world.PlayerRegion(rec.owner)) owner->AddRemovalCounts(1);
    EndUnitOrders(world, unit);
    if (rec.strength > 0.0f && !quiet) BookManpowerLoss(world, unit);
  }

  TakeOffMap(world, unit);
  // The stack goes with its carrier, while the carrier still links up to the top of the chain that
  // holds them both; a member carried inside another member leaves with that one.
  for (CUnitList* member : CarriedBy(world, unit))
    if ((member->rec.flags & unit_flags::kDead) == 0) removed += RemoveUnitFromGame(world, *member, quiet);
  if (rec.carrier != 0) UnlinkFromStack(world, StackTop(world, unit), unit);
  if (rec.basedCount != 0) ReleaseStack(world, unit, true);

  ClearUnitFlags(rec.stateFlags, kStateFlag30);
  rec.strength = 0.0f;
  rec.attack = 0.0f;
  rec.defence = 0.0f;
  unit.RecomputeCombatValues();

  const bool decidesDefeat = !wasDead && rec.typeNumber == kEliminationUnitType;
  world.RetireUnit(unit);
  if (!wasDead) SetUnitFlags(rec.moveFlags, kRemovedAlive);
  if (decidesDefeat)
    if (CRegion* owner = world.PlayerRegion(rec.owner)) owner->CheckElimination(world, 1, 1, 99);
  world.Port().RequestFullRefresh();
  return removed;
}
