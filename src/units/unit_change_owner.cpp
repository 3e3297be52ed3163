#include "units/unit_change_owner.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "units/base_search.h"
#include "units/hex_entry.h"
#include "units/unit_combat_fields.h"
#include "units/unit_region_counts.h"
#include "units/unit_removal.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_stack.h"
#include "units/unit_stack_release.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

// Unit flags a capture wipes: the break-off and cover states the unit held under its old owner.
constexpr uint32_t kCaptureClearedFlags = 0x1E;
constexpr uint32_t kDefaultModeMark = 0x80000000u;  // order word 13: the mode came from the owner's defaults
constexpr uint8_t kPlacedStance = 31;
constexpr uint8_t kFreeStance = 15;

// Readiness and morale after a capture, by how the old owner stood toward the new one.
struct CapturePenalty {
  bool setReadiness;  // readiness becomes `readiness` instead of being scaled by it
  float readiness;
  float morale;
};
constexpr CapturePenalty kCapturedAtWar{true, 0.1f, 0.5f};
constexpr CapturePenalty kCapturedFromAlly{false, 0.9f, 0.9f};
constexpr CapturePenalty kCapturedOtherwise{false, 0.6f, 0.5f};

bool IsReserveEntry(const UnitRecord& rec) {
  return (rec.confirmedOrders.word[w::kDeployment] & (order_word15::kReserve | order_word15::kUnderRepair)) != 0;
}

void MoveReserveEntry(CWorld& world, CUnitList& unit, int newOwner) {
  MoveReserveEntryCounts(world, unit, unit.rec.owner, newOwner);
  StoreUnitField(unit.rec.owner, static_cast<uint8_t>(newOwner));
  world.NoteNewOwnerOnHex(unit);
  if (CRegion* next = world.PlayerRegion(newOwner)) next->AbsorbUnitStocks(world, unit.rec.id, newOwner);
  FileUnit(world, unit);
}

void ApplyCapturePenalty(CWorld& world, UnitRecord& rec, int oldOwner, int newOwner) {
  ClearUnitFlags(rec.flags, kCaptureClearedFlags);
  KillCount(rec) = 0;
  QualityEField(rec) = 0.0f;
  QualityB(rec) = 0.0f;
  const CRegion* old = world.PlayerRegion(oldOwner);
  const int relation = old != nullptr ? old->GetRelationClass(true, newOwner) : relation_class::kNeutral;
  const CapturePenalty& penalty = relation == relation_class::kAtWar    ? kCapturedAtWar
                                  : relation == relation_class::kAllied ? kCapturedFromAlly
                                                                        : kCapturedOtherwise;
  QualityA(rec) = penalty.setReadiness ? penalty.readiness : QualityA(rec) * penalty.readiness;
  QualityC(rec) *= penalty.morale;
}

// What every unit of a stack that changes hands goes through: out of its old owner's count and into
// the new one's, its orders ended under the new owner's defaults, the new owner's stance, the capture
// penalty, and a new entry in the new owner's schedule list.
void TakeOver(CWorld& world, CUnitList& unit, int newOwner, bool keepQualities) {
  UnitRecord& rec = unit.rec;
  const int oldOwner = rec.owner;
  AddLiveUnitCount(world, unit, oldOwner, -1);
  StoreUnitField(rec.owner, static_cast<uint8_t>(newOwner));
  world.NoteNewOwnerOnHex(unit);
  EndUnitOrders(world, unit);
  const CRegion* next = world.PlayerRegion(newOwner);
  StoreOrderWord(rec.confirmedOrders, w::kWord13,
                 (next != nullptr ? next->confirmed.defaultOrderMode : 0) | kDefaultModeMark);
  SetOrderByteValue(rec.confirmedOrders, kOrderByte3, unit.IsStructure() ? kPlacedStance : kFreeStance);
  if (!keepQualities) ApplyCapturePenalty(world, rec, oldOwner, newOwner);
  unit.RecomputeCombatValues();
  AddLiveUnitCount(world, unit, newOwner, 1);
  FileUnit(world, unit);
}

}  // namespace

void ChangeOwner(CWorld& world, CUnitList& unit, int newOwner, bool keepQualities) {
  UnitRecord& rec = unit.rec;
  if (!unit.IsLive() || unit.type == nullptr || newOwner == rec.owner || world.PlayerRegion(newOwner) == nullptr)
    return;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  if (IsReserveEntry(rec)) {
    MoveReserveEntry(world, unit, newOwner);
    return;
  }
  if (rec.typeNumber == kEliminationUnitType || (rec.flags & unit_flags::kBaseBound) != 0) {
    RemoveUnitFromGame(world, unit, true);
    return;
  }
  // A carried unit handed over alone is set down first; it may not survive where it lands.
  if (CUnitList* carrier = rec.carrier != 0 ? world.UnitByIdentity(rec.carrier) : nullptr) {
    DetachFromStack(world, *carrier, unit);
    if (!unit.IsLive()) return;
  }

  // The stack goes with its carrier: every member changes hands and stays aboard.
  const std::vector<CUnitList*> members = StackMembers(world, unit);
  for (CUnitList* member : members)
    if (member->IsLive()) TakeOver(world, *member, newOwner, keepQualities);
  TakeOver(world, unit, newOwner, keepQualities);

  const uint32_t base = FindBaseHex(world, unit, BaseSearch{.from = unit.Position()});
  if (base == 0) {
    RemoveUnitFromGame(world, unit, true);
    return;
  }
  LeaveHex(world, unit);
  if (!EnterHex(world, unit, base, 0)) return;
  // Carried members only take the hex: they stand on it inside their carrier. A member that is not
  // aboard stands in its own hex's chain and leaves it, or it would stay linked where it no longer is.
  for (CUnitList* member : members) {
    if (!member->IsLive()) continue;
    if (member->rec.carrier == 0) LeaveHex(world, *member);
    EnterHex(world, *member, base, 0);
  }
  world.Port().RequestFullRefresh();
}
