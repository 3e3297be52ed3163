#include "units/order_activities.h"

#include <array>
#include <vector>

#include "units/base_search.h"
#include "units/break_off_rules.h"
#include "units/deploy_new_units.h"
#include "units/free_unit_turn_state.h"
#include "units/hex_move_cost.h"
#include "units/next_step_plan.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_cooldown.h"
#include "units/unit_disband.h"
#include "units/unit_landing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_removal.h"
#include "units/unit_stack.h"
#include "units/unit_stack_release.h"
#include "units/unit_stack_values.h"
#include "units/unit_stay_rules.h"
#include "units/unit_transfer.h"
#include "world/hex_cell.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

// Order word 11.
constexpr uint32_t kVoyage = 0x10;    // board a carrier toward the second hex
constexpr uint32_t kMarksHex = 0x20;  // the unit marks its hex's occupancy kind
constexpr uint32_t kHoldsAim = 0x8000;
constexpr uint32_t kLandStack = 0x4000000;  // the stack lands
constexpr uint32_t kPickUp = 0x8000000;     // pick up waiting units nearby
constexpr uint32_t kBoarding = 0x10000000;  // the boarding order is on
constexpr uint32_t kCarrierFreeKinds = 0x808000;
// Order word 1 and 12.
constexpr uint32_t kEmbark = 0x20000000;
constexpr uint32_t kKeptBack = 0x40000000;  // word 12: not to be given to another task
// Unit flags.
constexpr uint32_t kAirborne = 0x100;
constexpr uint32_t kCarrierAssigned = 0x20000;
constexpr uint32_t kCarrierReserved = 0x200000;
constexpr uint32_t kTurnedBack = 0x400000;
// Move flags.
constexpr uint32_t kPlannedOnTheWay = 0x80;
constexpr uint32_t kBaseChosen = 0x8000;
// Type flags.
constexpr uint32_t kAirBaseType = 0x100;
constexpr uint32_t kMeetsAnywhere = 0x20000;
constexpr uint32_t kMarksOccupancy = 0x2000000;
constexpr uint32_t kNeedsHarbour = 0x10000000;
constexpr uint32_t kInstallation = 0x8;  // typeFlags2: units embark here
constexpr uint8_t kOccupancyKind = 0x8;  // cell flag set by a unit that marks its hex
constexpr uint8_t kCityCell = 0x40;
constexpr uint8_t kFieldCategories = 0x0F;
constexpr uint32_t kTransportOrderType = 22;
constexpr int kCarrierGroup = 12;
constexpr uint32_t kNearBase = 10;

CUnitList* Linked(CWorld& world, uint32_t identity) { return identity != 0 ? world.UnitByIdentity(identity) : nullptr; }

uint32_t GoalOf(const CUnitList& unit) {
  const uint32_t destination = unit.rec.confirmedOrders.word[w::kDestination];
  return destination != 0 ? destination : unit.Position();
}

bool OnMapFree(const CUnitList& unit) { return unit.IsLive() && !InReserve(unit.rec) && unit.rec.carrier == 0; }

// The first base candidate of the hex (a placed, live structure on the map, not held back) whose
// type passes `accept`.
template <typename Accept>
CUnitList* BaseCandidate(CWorld& world, uint32_t hex, Accept&& accept) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell || hex == 0) return nullptr;
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    if (other.IsStructure() && other.IsLive() && !other.IsHeldBack() && !InReserve(other.rec) &&
        other.type != nullptr && accept(*other.type))
      found = &other;
    return found == nullptr;
  });
  return found;
}

bool HoldsAirBase(CWorld& world, uint32_t hex) { return ServingUnitOn(world, hex, kAirBaseType, 0); }

void ClearVoyagePairing(CWorld& world, CUnitList& unit, CUnitList* carrier) {
  if (carrier != nullptr && carrier->rec.confirmedOrders.word[w::kSecondUnit] == unit.rec.storedIdentity) {
    ClearUnitFlags(carrier->rec.flags, kCarrierReserved);
    StoreOrderWord(carrier->rec.confirmedOrders, w::kSecondUnit, 0);
    RefreshWorkingOrders(world, *carrier);
  }
  StoreOrderWord(unit.rec.confirmedOrders, w::kSecondUnit, 0);
  ClearOrderBits(unit.rec.confirmedOrders, w::kKinds, kBoarding);
  ClearUnitFlags(unit.rec.flags, kCarrierAssigned);
  RefreshWorkingOrders(world, unit);
}

// The room a carrier has left for a unit of weight `need`, when it is free to be given one.
bool CarrierQualifies(CWorld& world, const CUnitList& unit, const CUnitList& carrier, int group, float need) {
  const UnitRecord& rec = carrier.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  if (!OnMapFree(carrier) || carrier.IsHeldBack() || carrier.IsStructure() || carrier.type == nullptr) return false;
  if (rec.owner != unit.rec.owner || rec.category != kAirBranch) return false;
  if ((orders.word[w::kKinds] & ~kCarrierFreeKinds) != 0 || orders.word[w::kExtraFlags] != 0 ||
      (orders.word[w::kMask] & kKeptBack) != 0)
    return false;
  if (group != -1 && carrier.type->group != group) return false;
  if (need == 0.0f) return true;
  return carrier.type->capacity * rec.strength - StackLoad(world, carrier, true, true, true) >= need &&
         (carrier.type->typeFlags & kAirBaseType) == 0 && (rec.flags & kCarrierReserved) == 0;
}

// A unit bound for a voyage (its second hex) looks for a carrier of its owner once per long period
// and meets it; without one it waits at a base close by.
void FindVoyageCarrier(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((rec.flags & kCarrierAssigned) != 0) {
    CUnitList* carrier = Linked(world, orders.word[w::kSecondUnit]);
    if (carrier != nullptr && GoalOf(*carrier) == GoalOf(unit) && OnMapFree(*carrier)) return;
    ClearVoyagePairing(world, unit, carrier);
    return;
  }
  if (rec.longCountdown != 0) return;
  const uint32_t hex = unit.Position();
  const bool based = turn.mayStay && HoldsAirBase(world, hex);
  int group = kCarrierGroup;
  if (unit.type != nullptr && (unit.type->typeFlags & kMeetsAnywhere) != 0) {
    if (based) group = -1;
  } else {
    const uint32_t second = orders.word[w::kSecondHex];
    if (second != 0 && UnitMayStandOn(world, unit, second) && HoldsAirBase(world, second) && based) group = -1;
  }
  float need = unit.type != nullptr ? unit.type->weight * rec.strength : 0.0f;
  if ((rec.flags & unit_flags::kCarried) == 0) need = TotalWeight(world, unit, false, true, true);
  CUnitList* chosen = nullptr;
  uint32_t best = 0;
  if (UnitScheduleList* list = world.schedules.List(kFieldTable, rec.owner, kAirBranch)) {
    for (uint32_t index = 1; index < list->Count(); ++index) {
      CUnitList* carrier = list->Entry(index)->unit;
      if (carrier == nullptr || carrier == &unit || !CarrierQualifies(world, unit, *carrier, group, need)) continue;
      if (hex == 0) {
        chosen = carrier;
        break;
      }
      const uint32_t distance = HexStepDistance(world.map, carrier->Position(), hex);
      if (chosen == nullptr || distance < best) {
        chosen = carrier;
        best = distance;
      }
    }
  }
  if (chosen == nullptr) {
    if ((orders.word[w::kKinds] & order_word11::kMovementKinds) != 0 || based) return;
    const uint32_t base = FindBaseHex(world, unit, BaseSearch{hex, kAirBranch, kAnyRelation, false, true});
    if (base != 0 && HexStepDistance(world.map, base, hex) < kNearBase) RedirectToHex(world, unit, base, false, true);
    return;
  }
  uint32_t meeting = hex;
  if (chosen->type->group == kCirclingGroup && !based)
    meeting = FindBaseHex(world, *chosen, BaseSearch{chosen->Position(), -1, kAnyRelation, false, true});
  if (meeting == 0) {
    CancelOrdersBySimulation(world, unit);
    return;
  }
  if (meeting != chosen->Position()) RedirectToHex(world, *chosen, meeting, false, true);
  if (meeting != hex) {
    RedirectToHex(world, unit, meeting, false, true);
  } else {
    ChangeToNoDestination(unit, true, 0);
  }
  StoreOrderWord(orders, w::kSecondUnit, chosen->rec.storedIdentity);
  SetOrderBits(orders, w::kKinds, kBoarding);
  SetUnitFlags(rec.flags, kCarrierAssigned);
  StoreOrderWord(chosen->rec.confirmedOrders, w::kSecondUnit, rec.storedIdentity);
  SetUnitFlags(chosen->rec.flags, kCarrierReserved);
  RefreshWorkingOrders(world, unit);
  RefreshWorkingOrders(world, *chosen);
}

// The transport made beside the installation for the unit, set up as one unit on the map with the
// unit's settings, qualities and a full load of its own; null when it did not survive its hex.
CUnitList* MakeTransport(CWorld& world, CUnitList& unit, const CUnitList& installation) {
  UnitRecord& rec = unit.rec;
  CUnitList* transport = DeployNewUnits(world, rec.owner, kEmbarkationTransport, 1, unit.Position());
  if (transport == nullptr || !transport->IsLive()) return nullptr;
  UnitRecord& made = transport->rec;
  UnitOrders& orders = made.confirmedOrders;
  for (const int word : {w::kWord13, w::kSettings, w::kBaseHex})
    StoreOrderWord(orders, word, rec.confirmedOrders.word[word]);
  const float facing = FacingBesideInstallation(installation.rec.positionByte, made.facing);
  StoreUnitField(made.facing, facing);
  SetTargetFacing(made, facing);
  SetAimAngle(made, AimAngle(rec));
  AimTarget(made) = AimAngle(rec);
  RedirectToHex(world, *transport, unit.Position(), false, true);
  QualityA(made) = QualityA(rec);
  QualityC(made) = QualityC(rec);
  QualityD(made) = QualityD(rec);
  QualityEField(made) = QualityEField(rec);
  made.combatBonus = 0;
  SetCooldownOnEntry(*transport);
  if (transport->type != nullptr) {
    SupplyStock(made) = transport->type->supplyCapacity * made.strength;
    ProductStock(made) = transport->type->productNeed * made.strength;
  }
  transport->RecomputeCombatValues();
  CancelOrdersBySimulation(world, *transport);
  if ((rec.flags & kTurnedBack) != 0)
    SetUnitFlags(made.flags, kTurnedBack);
  else
    ClearUnitFlags(made.flags, kTurnedBack);
  CopyOrders(made.workingOrders, orders);
  return transport;
}

// Embarking at an installation: a transport is made beside it and the unit boards it; without an
// installation the unit makes for the nearest harbour. True when the unit is aboard.
bool Embark(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitOrders& orders = unit.rec.confirmedOrders;
  const CUnitList* installation = BaseCandidate(
      world, unit.Position(), [](const UnitType& type) { return (type.typeFlags2 & kInstallation) != 0; });
  if (installation == nullptr) {
    const BaseSearch search{unit.Position(), kNavalBranch, kAnyRelation, (unit.rec.flags & kTurnedBack) != 0, true};
    const uint32_t harbour = FindBaseHex(world, unit, search);
    if (harbour != 0)
      RedirectToHex(world, unit, harbour, false, true);
    else
      CancelOrdersBySimulation(world, unit);
    return false;
  }
  ReleaseStack(world, unit, false);
  CUnitList* transport = MakeTransport(world, unit, *installation);
  if (transport == nullptr) return false;
  ClearOrderBits(orders, w::kExtraFlags, kEmbark);
  TransferWithTargetUnit(world, unit, transport, true);
  if (unit.rec.carrier == 0) return false;
  // The simulation's own order: no command, so no outstanding change is counted.
  StoreOrderWord(transport->rec.confirmedOrders, w::kOrderType, kTransportOrderType);
  RefreshWorkingOrders(world, *transport);
  return true;
}

// The stack's members (not the attached pools) are told to land, on `hex` when given.
void OrderStackToLand(CWorld& world, CUnitList& unit, uint32_t hex, bool cancelFirst) {
  for (CUnitList* member : StackMembers(world, unit)) {
    if (member == &unit || (member->rec.flags & unit_flags::kCarried) != 0) continue;
    if (cancelFirst) CancelOrdersBySimulation(world, *member);
    SetOrderBits(member->rec.confirmedOrders, w::kKinds, kLandStack);
    if (hex != 0) StoreOrderWord(member->rec.confirmedOrders, w::kSecondHex, hex);
    RefreshWorkingOrders(world, *member);
  }
}

// The embarkation transport's voyage: removed once empty; when its orders have run out it sails for
// the harbour nearest its passengers' goal, and there plans its way home and lets them land.
// False when the transport left the game.
bool SailTransport(CWorld& world, CUnitList& transport) {
  UnitRecord& rec = transport.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  if (rec.stackNext == 0) {
    RemoveUnitFromGame(world, transport, true);
    return false;
  }
  if (orders.word[w::kKinds] != 0 || orders.word[w::kExtraFlags] != 0) return true;
  ChangeToNoDestination(transport, true, 0);
  RefreshWorkingOrders(world, transport);
  CUnitList* first = world.UnitByIdentity(rec.stackNext);
  if ((rec.moveFlags & kBaseChosen) == 0 && first != nullptr && first->rec.confirmedOrders.word[w::kSecondHex] != 0) {
    ClearUnitFlags(rec.flags, break_off::kBreakingOff);
    const BaseSearch search{first->rec.confirmedOrders.word[w::kSecondHex], kNavalBranch, kAnyRelation, false, true};
    const uint32_t harbour = FindBaseHex(world, *first, search);
    if (harbour != 0) RedirectToHex(world, transport, harbour, false, true);
    SetUnitFlags(rec.moveFlags, kBaseChosen);
    return true;
  }
  if ((rec.moveFlags & kPlannedOnTheWay) != 0) {
    Disband(world, transport, false);
    return false;
  }
  PlanNextStep(world, transport, false, true, 3);
  OrderStackToLand(world, transport, 0, true);
  return true;
}

// Whether the owner of `hex` is at war with the unit's owner (neither itself nor an ally).
bool AtWarWith(CWorld& world, const CUnitList& unit, const HexCell& cell) {
  const CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (owner == nullptr || cell.owner == unit.rec.owner) return false;
  return owner->GetRelationClass(true, cell.owner) == relation_class::kAtWar;
}

// A loaded unit hands its stack the landing order: a ship beside its second hex (where it may land)
// lands them there, one with elsewhere to go lands them on the first enemy shore beside it, and one
// at its goal lands them where it is.
void HandOverLanding(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const bool needsHarbour = unit.type != nullptr && (unit.type->typeFlags & kNeedsHarbour) != 0;
  const uint32_t hex = unit.Position();
  const uint32_t second = orders.word[w::kSecondHex];
  if (rec.branch == kNavalBranch && second != 0 && HexStepDistance(world.map, hex, second) <= 1 &&
      (!needsHarbour || ServingUnitOn(world, second, 0, kInstallation))) {
    OrderStackToLand(world, unit, second, false);
    ClearOrderBits(orders, w::kKinds, kLandStack);
    RefreshWorkingOrders(world, unit);
    return;
  }
  const uint32_t destination = orders.word[w::kDestination];
  if (destination != 0 && destination != hex) {
    const CRegion* owner = world.PlayerRegion(rec.owner);
    if (owner == nullptr || owner->status == region_status::kActiveHuman) return;
    if (rec.branch != kNavalBranch || needsHarbour) return;
    for (int direction = 0; direction < 6; ++direction) {
      const uint32_t shore = world.map.Neighbour(hex, direction);
      const HexCell* cell = world.map.CellAt(shore);
      if (cell == nullptr) continue;
      if (HexMoveCost(world, shore, 0, false) == 0 && (cell->cellFlags & kCityCell) == 0) continue;
      if (!AtWarWith(world, unit, *cell)) continue;
      OrderStackToLand(world, unit, shore, false);
      ClearOrderBits(orders, w::kKinds, kLandStack);
      RefreshWorkingOrders(world, unit);
      return;
    }
    return;
  }
  OrderStackToLand(world, unit, 0, false);
  ClearOrderBits(orders, w::kKinds, kLandStack);
  if (unit.type != nullptr && unit.type->group == kCirclingGroup) {
    ChangeToNoDestination(unit, true, 0);
    PlanNextStep(world, unit, false, false, kAnyRelation);
  }
  RefreshWorkingOrders(world, unit);
}

void MarkOccupancyKind(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  if ((unit.rec.confirmedOrders.word[w::kKinds] & kMarksHex) == 0 || unit.type == nullptr ||
      (unit.type->typeFlags & kMarksOccupancy) == 0 || (unit.rec.flags & kAirborne) != 0 || !turn.mayStay)
    return;
  if (HexCell* cell = turn.world.map.CellAt(unit.Position())) cell->cellFlags |= kOccupancyKind;
}

// Whether a unit on a neighbouring or the carrier's own hex waits to be picked up by it.
bool WaitsForPickUp(CWorld& world, const CUnitList& carrier, const CUnitList& other, float capacity) {
  const UnitRecord& rec = other.rec;
  if (&other == &carrier || other.IsStructure() || (rec.flags & unit_flags::kBaseBound) != 0) return false;
  if (!OnMapFree(other) || rec.owner != carrier.rec.owner || rec.category != 0 || other.type == nullptr) return false;
  if (static_cast<int32_t>(rec.confirmedOrders.word[w::kOrderType]) > 0 || other.type->speed == 0) return false;
  if ((rec.confirmedOrders.word[w::kMask] & kKeptBack) != 0) return false;
  return capacity >= TotalWeight(world, other, false, true, true) + StackLoad(world, carrier, true, true, true);
}

// A carrier ordered to pick up takes at most one waiting unit per hex and visit: the six
// neighbours first, then its own hex.
void PickUpWaitingUnits(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& carrier = turn.unit;
  UnitOrders& orders = carrier.rec.confirmedOrders;
  if (carrier.type == nullptr || carrier.type->capacity <= 0.0f) {
    ClearOrderBits(orders, w::kKinds, kPickUp);
    RefreshWorkingOrders(world, carrier);
    return;
  }
  const uint32_t hex = carrier.Position();
  std::array<uint32_t, 7> hexes{};
  for (int direction = 0; direction < 6; ++direction) hexes[direction] = world.map.Neighbour(hex, direction);
  hexes[6] = hex;
  for (const uint32_t place : hexes) {
    const std::optional<uint32_t> index = place != 0 ? world.map.CellIndexOf(place) : std::nullopt;
    const HexCell* cell = index ? world.map.Cell(*index) : nullptr;
    if (cell == nullptr || (cell->LoadOccupancy() & kFieldCategories) == 0) continue;
    const float capacity = carrier.type->capacity * carrier.rec.strength;
    CUnitList* boarder = nullptr;
    world.ForEachUnitOnHex(*index, [&](CUnitList& other) {
      if (WaitsForPickUp(world, carrier, other, capacity)) boarder = &other;
      return boarder == nullptr;
    });
    if (boarder != nullptr) TransferWithTargetUnit(world, *boarder, &carrier, false);
  }
}

bool Gone(const CUnitList& unit) { return !unit.IsLive(); }

}  // namespace

float FacingBesideInstallation(int side, float ownFacing) {
  static constexpr std::array<float, 6> kFacings = {5.235987f, 0.0f, 1.047197f, 4.18879f, 3.141593f, 2.094395f};
  return side >= 0 && side < 6 ? kFacings[static_cast<size_t>(side)] : ownFacing;
}

bool RunOrderActivities(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitOrders& orders = unit.rec.confirmedOrders;
  if ((orders.word[w::kKinds] & kVoyage) != 0) FindVoyageCarrier(turn);
  if ((orders.word[w::kKinds] & kBoarding) != 0) {
    TransferWithTargetUnit(world, unit, nullptr, false);
    if (unit.rec.carrier != 0 || Gone(unit)) return false;
  }
  if ((orders.word[w::kExtraFlags] & kEmbark) != 0 && (orders.word[w::kKinds] & 0xFF8000) == 0) {
    if (Embark(turn) || Gone(unit)) return false;
  }
  if (unit.rec.typeNumber == kEmbarkationTransport && !SailTransport(world, unit)) return false;
  if (Gone(unit)) return false;
  if ((orders.word[w::kKinds] & kLandStack) != 0) HandOverLanding(turn);
  MarkOccupancyKind(turn);
  if ((orders.word[w::kKinds] & kPickUp) != 0) PickUpWaitingUnits(turn);
  return unit.IsLive() && unit.rec.carrier == 0;
}
