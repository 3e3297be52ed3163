#include "units/unit_transfer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "units/base_search.h"
#include "units/capture_context.h"
#include "units/deploy_new_units.h"
#include "units/hex_entry.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_landing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_region_counts.h"
#include "units/unit_removal.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_stack.h"
#include "units/unit_stack_values.h"
#include "units/unit_stay_rules.h"
#include "world/game_shell_port.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kBoarding = 0x10000000;  // order word 11: the boarding order is on
constexpr uint32_t kSentAhead = 0x4000000;  // order word 12: asked to board
constexpr uint32_t kNavalFollowUp = 0x8;    // order word 11: the follow-up hex is over the sea
constexpr uint32_t kAirFollowUp = 0x10;     // order word 11
constexpr uint16_t kVoyageNoticeKind = 7;
constexpr uint32_t kVoyageNoticePriority = 8000;
constexpr uint32_t kVoyageEscorts = 6;
constexpr uint32_t kAssigned = 0x1000000;       // unit flag: given to a carrier
constexpr uint32_t kCarrierAssigned = 0x20000;  // unit flag
constexpr uint32_t kCarrierReserved = 0x10000;  // unit flag
constexpr uint32_t kStocksMoved = 0x4200000;    // carrier flags cleared when its stocks change
constexpr uint32_t kBoardedStop = 0x10;         // move flag: the carrier stopped for its passengers
constexpr uint32_t kHarbourSite = 0x100;        // typeFlags2: the unit's hex is a landing stage
constexpr uint32_t kAmphibious = 1u << 22;      // typeFlags: boards a ship from the shore without one
constexpr uint32_t kCityCell = 64;              // cell flag
constexpr uint8_t kAnyCount = 255;
constexpr int kSupplyRow = 10;  // the owner's product row of supplies
constexpr float kOneElement = 1.0f;

bool Attached(const CUnitList& unit) { return (unit.rec.flags & unit_flags::kCarried) != 0; }

// The strength below one element is none at all.
void TakeStrength(CUnitList& unit, float amount) {
  unit.rec.strength -= amount;
  if (unit.rec.strength < kOneElement) unit.rec.strength = 0.0f;
}

// The boarding order ends: its kind, its force, its carrier and its count.
void EndBoardingOrder(CWorld& world, CUnitList& unit) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  ClearOrderBits(orders, w::kKinds, kBoarding);
  ClearOrderBits(orders, w::kExtraFlags, order_word1::kForcedBoarding);
  StoreOrderWord(orders, w::kSecondUnit, 0);
  SetOrderByte43Value(orders, 0);
  RefreshWorkingOrders(world, unit);
}

// The close of every call: an attached unit whose boarding order is over forgets the carrier it was
// sent to.
void FinishCall(CWorld& world, CUnitList& unit) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  if (!Attached(unit) || (orders.word[w::kKinds] & kBoarding) != 0 ||
      (orders.word[w::kExtraFlags] & order_word1::kForcedBoarding) != 0)
    return;
  ClearOrderBits(orders, w::kMask, kSentAhead);
  StoreOrderWord(orders, w::kSecondUnit, 0);
  SetOrderByte43Value(orders, 0);
  RefreshWorkingOrders(world, unit);
}

void DropBoarding(CWorld& world, CUnitList& unit) {
  ClearOrderBits(unit.rec.confirmedOrders, w::kKinds, kBoarding);
  FinishCall(world, unit);
}

bool TargetUsable(const CUnitList& target) {
  return target.IsLive() && !InReserve(target.rec) && target.rec.carrier == 0;
}

// An element pool may board where its owner may bring it: a hex with coverage that is its own, a
// fourth-branch carrier anywhere, or ground its owner's entry set opens; a carrier away from such
// ground must be one already given to it. Then its type must answer to the carrier's class.
bool AttachedMayBoard(CWorld& world, const CUnitList& unit, const CUnitList& target) {
  const HexCell* cell = world.map.CellAt(target.Position());
  bool hexFits = false;
  if (cell != nullptr && cell->LoadCoverage() != 0) {
    const CRegion* owner = world.PlayerRegion(unit.rec.owner);
    hexFits = cell->owner == unit.rec.owner || target.rec.branch == kFourthBranch ||
              (owner != nullptr && owner->EntrySet(target.rec.branch, nullptr).Has(cell->owner));
  }
  const uint32_t assigned = kAssigned | unit_flags::kOnCarrier;
  if (!hexFits && (target.rec.flags & assigned) != assigned) return false;
  if (unit.type == nullptr || target.type == nullptr) return false;
  return (BoardMask(*unit.type) & CarrierBoardBit(target)) != 0;
}

// Whether a unit on the map stands where it may board: on the carrier's hex, or next to a ship from
// a hex with a landing stage (an amphibious type needs none). A circling carrier not yet on its
// station is out of reach.
bool StandsAtCarrier(CWorld& world, const CUnitList& unit, const CUnitList& target) {
  if (target.type != nullptr && target.type->group == kCirclingGroup &&
      (target.rec.flags & unit_flags::kOnCarrier) == 0)
    return false;
  if (unit.Position() == target.Position()) return true;
  if (target.rec.branch != kNavalBranch || HexStepDistance(world.map, unit.Position(), target.Position()) > 1)
    return false;
  return (unit.type != nullptr && (unit.type->typeFlags & kAmphibious) != 0) ||
         ServingUnitOn(world, unit.Position(), 0, kHarbourSite);
}

// The unit makes for the carrier's goal unless it is there or already on its way.
void HeadForCarrier(CWorld& world, CUnitList& unit, const CUnitList& target) {
  const uint32_t goal = target.rec.confirmedOrders.word[w::kDestination] != 0
                            ? target.rec.confirmedOrders.word[w::kDestination]
                            : target.Position();
  const UnitOrders& orders = unit.rec.confirmedOrders;
  if (unit.Position() == goal) return;
  if (orders.word[w::kDestination] == goal && (orders.word[w::kKinds] & order_word11::kGoToDestination) != 0) return;
  if (unit.paths[0] && unit.paths[0]->head.goal == goal) return;
  RedirectToHex(world, unit, goal, false, true);
}

// The room aboard: for a whole unit the carrier's load against its capacity by weight; for an element
// the slots its elements take against the carrier's slots.
struct Room {
  float capacity = 0.0f;
  float load = 0.0f;
  float need = 0.0f;
  bool slotsFit = true;
};

Room RoomAboard(CWorld& world, const CUnitList& unit, const CUnitList& target) {
  Room room;
  if (target.type == nullptr || unit.type == nullptr) return room;
  if (Attached(unit)) {
    room.capacity = static_cast<float>(TransportRoomPerElement(*target.type)) * target.rec.strength;
    room.load = StackCarryLoad(world, target);
    room.need = CarrySize(*unit.type);
    const int freeSlots = static_cast<int>(room.capacity - room.load);
    room.slotsFit = std::min(TransportCapacity(*target.type), freeSlots) >= static_cast<int>(room.need);
    return room;
  }
  room.capacity = target.type->capacity * target.rec.strength;
  room.load = StackLoad(world, target, true, true, true);
  room.need = unit.type->weight * unit.rec.strength + SupplyStock(unit.rec) + StackLoad(world, unit, false, true, true);
  return room;
}

// The carrier's stocks after a change of its load: supplies up to its own full load, the rest as
// cargo within the room left, and what still remains to its owner's stores.
void ClampCarrierStocks(CWorld& world, CUnitList& target) {
  if (target.type == nullptr) return;
  UnitRecord& rec = target.rec;
  const float total = SupplyStock(rec) + CargoStock(rec);
  CargoStock(rec) = 0.0f;
  const float freeRoom = target.type->capacity * rec.strength - StackLoad(world, target, false, true, true);
  float supplies = std::min(total, target.type->supplyCapacity * rec.strength);
  if (freeRoom < 0.0f) supplies = std::max(0.0f, std::min(supplies, supplies + freeRoom));
  SupplyStock(rec) = supplies;
  float rest = total - supplies;
  if (rest > 0.0f) {
    const float cargo = std::min(rest, std::max(freeRoom, 0.0f));
    CargoStock(rec) = cargo;
    rest -= cargo;
    CRegion* owner = world.PlayerRegion(rec.owner);
    if (rest > 0.0f && owner != nullptr) owner->productRows[kSupplyRow].word[product_row::kStock] += rest;
  }
  ClearUnitFlags(rec.flags, kStocksMoved);
}

// The owner's reserve unit of the type, or null.
CUnitList* ReserveUnitOfType(CWorld& world, int owner, uint16_t typeNumber, const CUnitList* besides) {
  for (int kind = 0; kind < UnitScheduleTables::kKinds; ++kind) {
    UnitScheduleList* list = world.schedules.List(kUndeployedTable, owner, kind);
    if (list == nullptr) continue;
    for (uint32_t index = 1; index < list->Count(); ++index) {
      CUnitList* other = list->Entry(index)->unit;
      if (other != nullptr && other != besides && other->IsLive() && other->rec.typeNumber == typeNumber &&
          other->rec.carrier == 0 && InReserve(other->rec))
        return other;
    }
  }
  return nullptr;
}

// A new unit of the type for the owner, of `strength` elements: in the reserve, or (onBoard) made to
// be linked into a carrier's stack.
CUnitList* UnitForReserveOrStack(CWorld& world, int owner, uint16_t typeNumber, float strength, bool onBoard) {
  CUnitList* made = DeployNewUnits(world, owner, typeNumber, 1, 0);
  if (made == nullptr) return nullptr;
  made->rec.strength = made->rec.fullStrength = strength;
  if (onBoard) {
    MoveReserveEntryCounts(world, *made, owner, -1);
    ClearOrderBits(made->rec.confirmedOrders, w::kDeployment, order_word15::kReserve);
    CopyOrders(made->rec.workingOrders, made->rec.confirmedOrders);
    FileUnit(world, *made);
  }
  made->RecomputeCombatValues();
  return made;
}

// M joins the carrier's stack at its head: attached units of M's own stack go back to the reserve
// and leave the game; the rest ride on the carrier with M, ahead of those already aboard.
void LinkIntoStack(CWorld& world, CUnitList& moving, CUnitList& target) {
  std::vector<CUnitList*> own = StackMembers(world, moving);
  std::vector<CUnitList*> riders{&moving};
  for (CUnitList* member : own) {
    if (member == &moving) continue;
    if (Attached(*member)) {
      SetOrderByte43Value(member->rec.confirmedOrders, kAnyCount);
      ReleaseStrengthToReserve(world, *member);
      RemoveUnitFromGame(world, *member, true);
    } else {
      riders.push_back(member);
    }
  }
  const uint32_t formerHead = target.rec.stackNext;
  for (size_t i = 0; i < riders.size(); ++i) {
    UnitRecord& rec = riders[i]->rec;
    StoreUnitField(rec.carrier, target.rec.storedIdentity);
    rec.stackNext = i + 1 < riders.size() ? riders[i + 1]->rec.storedIdentity : formerHead;
  }
  target.rec.stackNext = moving.rec.storedIdentity;
  StoreUnitField(moving.rec.column, int16_t{0});
  StoreUnitField(moving.rec.row, int16_t{0});
  if (moving.scheduleEntry != nullptr) moving.scheduleEntry->position = 0;
  SetDrawOffset(moving.rec, 0.0f, 0.0f);
}

// One element of a pool goes aboard: onto the carrier's unit of the same type when it has one, else
// as a new unit of one element. The order ends with the count, a pool of less than two elements or a
// carrier that has no room for a second one.
void BoardOneElement(CWorld& world, CUnitList& unit, CUnitList& target, const Room& room, bool force) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  uint8_t count = OrderByte43(orders);
  if (count != kAnyCount) SetOrderByte43Value(orders, --count);
  const bool noRoomForNext = orders.word[w::kSecondUnit] != 0 && 2.0f * room.need + room.load > room.capacity;
  if (count == 0 || unit.rec.strength < 2.0f || (noRoomForNext && !force)) EndBoardingOrder(world, unit);
  CountLeavingReserve(world, unit);
  if (!target.IsStructure()) {
    for (CUnitList* member : StackMembers(world, target)) {
      if (member == &target || member->rec.typeNumber != unit.rec.typeNumber ||
          member->rec.carrier != target.rec.storedIdentity || Attached(*member))
        continue;
      member->rec.strength += kOneElement;
      member->RecomputeCombatValues();
      TakeStrength(unit, kOneElement);
      ClampCarrierStocks(world, target);
      return;
    }
  }
  TakeStrength(unit, kOneElement);
  CUnitList* element = UnitForReserveOrStack(world, unit.rec.owner, unit.rec.typeNumber, kOneElement, true);
  if (element != nullptr) LinkIntoStack(world, *element, target);
}

// A boarded passenger with a follow-up hex sends its carrier there (a naval follow-up over the sea is
// moved to the nearest harbour); its comrades on the hex bound for the same voyage board with it. A
// follow-up at the carrier's own hex stops the carrier where it is.
void SetOutForFollowUp(CWorld& world, CUnitList& passenger, CUnitList& target) {
  const UnitOrders& orders = passenger.rec.confirmedOrders;
  const uint32_t kinds = orders.word[w::kKinds];
  if ((kinds & (kNavalFollowUp | kAirFollowUp)) == 0) return;
  uint32_t followUp = orders.word[w::kSecondHex];
  if (followUp == 0) return;
  if ((kinds & kNavalFollowUp) != 0) {
    const HexCell* cell = world.map.CellAt(followUp);
    if (cell != nullptr && (IsWaterCell(world, *cell) || (cell->cellFlags & kCityCell) != 0)) {
      const uint32_t harbour = FindBaseHex(world, passenger, BaseSearch{followUp, kNavalBranch});
      if (harbour != 0) followUp = harbour;
    }
  }
  const uint32_t carrierHex = target.Position();
  if (followUp == carrierHex) {
    SetUnitFlags(target.rec.moveFlags, kBoardedStop);
    CancelOrdersBySimulation(world, target);
    return;
  }
  RedirectToHex(world, target, followUp, false, true);
  const std::optional<uint32_t> cell = world.map.CellIndexOf(carrierHex);
  if (!cell || target.type == nullptr) return;
  // A ship setting out with troops asks its AI for escorts where it goes and where it stands.
  if (target.rec.branch == kNavalBranch) {
    if (const std::optional<uint32_t> goal = world.map.CellIndexOf(followUp))
      PushCaptureNotice(world, target.rec.owner, kVoyageNoticeKind, *goal, kVoyageNoticePriority, kVoyageEscorts,
                        false);
    PushCaptureNotice(world, target.rec.owner, kVoyageNoticeKind, *cell, kVoyageNoticePriority, kVoyageEscorts, false,
                      target.rec.id);
  }
  std::vector<CUnitList*> comrades;
  const uint32_t voyage = target.rec.confirmedOrders.word[w::kDestination];
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    const UnitOrders& theirs = other.rec.confirmedOrders;
    if (&other != &target && other.rec.category == 0 && other.IsLive() && !InReserve(other.rec) &&
        other.rec.owner == target.rec.owner && (theirs.word[w::kKinds] & (kNavalFollowUp | kAirFollowUp)) != 0 &&
        theirs.word[w::kSecondHex] == voyage)
      comrades.push_back(&other);
    return true;
  });
  for (CUnitList* comrade : comrades) {
    const Room room = RoomAboard(world, *comrade, target);
    if (room.capacity < room.need + room.load) continue;
    StoreOrderWord(comrade->rec.confirmedOrders, w::kSecondUnit, target.rec.storedIdentity);
    TransferWithTargetUnit(world, *comrade, &target, false);
  }
}

}  // namespace

void TransferWithTargetUnit(CWorld& world, CUnitList& unit, CUnitList* target, bool force) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const bool attached = Attached(unit);
  if (target == nullptr) target = world.UnitByIdentity(orders.word[w::kSecondUnit]);
  if (target == &unit || (attached && OrderByte43(orders) == 0)) target = nullptr;
  if (attached && rec.strength < kOneElement) {
    rec.strength = 0.0f;
    return;
  }
  // A dead or empty carrier takes no one, forced or not.
  if (target == nullptr || !target->IsLive()) return DropBoarding(world, unit);
  const bool forced = (orders.word[w::kExtraFlags] & order_word1::kForcedBoarding) != 0;
  if (!TargetUsable(*target) && !forced) return DropBoarding(world, unit);
  if (!forced) {
    if (attached && !AttachedMayBoard(world, unit, *target)) return;
    if (!attached && !StandsAtCarrier(world, unit, *target)) {
      HeadForCarrier(world, unit, *target);
      return FinishCall(world, unit);
    }
  }
  const Room room = RoomAboard(world, unit, *target);
  if ((room.capacity < room.need + room.load || !room.slotsFit) && !force) return DropBoarding(world, unit);
  if (attached) {
    BoardOneElement(world, unit, *target, room, force);
    return FinishCall(world, unit);
  }
  LeaveHex(world, unit);
  world.Port().RequestFullRefresh();
  LinkIntoStack(world, unit, *target);
  CargoStock(target->rec) += CargoStock(rec);
  CargoStock(rec) = 0.0f;
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  ClampCarrierStocks(world, *target);
  ClearOrderBits(orders, w::kKinds, kBoarding);
  ClearUnitFlags(rec.flags, kCarrierAssigned | kCarrierReserved);
  StoreOrderWord(orders, w::kSecondUnit, 0);
  SetOrderByte43Value(orders, 0);
  ChangeToNoDestination(unit, true, 1);
  RefreshWorkingOrders(world, unit);
  SetOutForFollowUp(world, unit, *target);
}

void AddStrengthToReserve(CWorld& world, int region, uint16_t typeNumber, float amount, const CUnitList* besides) {
  if (CUnitList* reserve = ReserveUnitOfType(world, region, typeNumber, besides)) {
    reserve->rec.strength += amount;
    reserve->RecomputeCombatValues();
  } else {
    UnitForReserveOrStack(world, region, typeNumber, std::round(amount), false);
  }
}

void ReleaseStrengthToReserve(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const uint8_t count = OrderByte43(rec.confirmedOrders);
  const float amount = count == kAnyCount ? rec.strength : std::min(static_cast<float>(count), rec.strength);
  if (amount > 0.0f) {
    AddStrengthToReserve(world, rec.owner, rec.typeNumber, amount, &unit);
    TakeStrength(unit, amount);
    if (rec.strength > 0.0f) unit.RecomputeCombatValues();
  }
  EndUnitOrders(world, unit);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  world.Port().RequestFullRefresh();
}
