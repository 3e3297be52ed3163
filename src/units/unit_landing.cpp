#include "units/unit_landing.h"

#include "units/next_step_plan.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "world/hex_distance.h"
#include "world/hex_unit_queries.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kAirBase = 0x100;                   // type flag: a base for aircraft
constexpr uint32_t kHarbour = 0x8;                     // second type flag: a harbour for ships
constexpr uint32_t kHeadingForCarrier = 0x1000000;     // unit flag: its base is a carrier (order word 8)
constexpr uint32_t kAtBase = 0x4;                      // order word 12: at a supply point or base
constexpr uint32_t kOnMission = 0x8000;                // order word 11: out on a mission
constexpr uint32_t kLeavingBase = 0x6;                 // order word 12: the sub-states of a unit setting out
constexpr uint32_t kWaitingKinds = 0x8000 | 0x800000;  // order word 11: dropped once based
constexpr uint32_t kMoveMarks = 0x1C0;                 // move flags cleared on the base hex
constexpr uint32_t kCrowded = 0x10000000;              // unit flag
constexpr int kCrowdLimit = 10;
constexpr int kAirBaseCrowdLimit = 17;

// The unit cannot settle here: it plans again and its arrival waits.
void PlanAgain(FreeTurnState& turn, bool& arrived) {
  PlanNextStep(turn.world, turn.unit, false, false, kAnyRelation);
  arrived = false;
}

void Land(FreeTurnState& turn, CUnitList* carrier) {
  UnitRecord& rec = turn.unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  ClearOrderBits(orders, w::kMask, order_word12::kSubState);
  SetOrderBits(orders, w::kMask, kAtBase);
  if (carrier != nullptr) ++carrier->rec.basedCount;
  ClearUnitFlags(rec.flags, motion_flags::kTurnedBack);
  SetUnitFlags(rec.flags, unit_flags::kOnCarrier);
}

// An aircraft on its base hex: on its carrier when that has room and is still its owner's, on an air
// base (circling aircraft), or on a supplied hex where it may stand.
void LandAircraft(FreeTurnState& turn, bool& arrived) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  const bool based = (rec.flags & unit_flags::kOnCarrier) != 0;
  if ((rec.flags & kHeadingForCarrier) != 0) {
    CUnitList* carrier = turn.world.UnitByIdentity(rec.confirmedOrders.word[w::kSecondUnit]);
    if (carrier == nullptr || carrier->rec.owner != rec.owner) {
      PlanAgain(turn, arrived);
      return;
    }
    const uint8_t capacity = carrier->type != nullptr ? carrier->type->byte13 : 0;
    if (carrier->rec.basedCount > capacity || based) return;
    Land(turn, carrier);
    return;
  }
  const bool place = turn.group == kCirclingGroup
                         ? turn.mayStay && ServingUnitOn(turn.world, unit.Position(), kAirBase, 0)
                         : turn.mayStay && !turn.siteFree && turn.supplyLevel > 0;
  if (!place) {
    PlanAgain(turn, arrived);
  } else if (!based) {
    Land(turn, nullptr);
  }
}

// A ship within one hex of its base hex ties up when a harbour stands there and it may stay.
void TieUpShip(FreeTurnState& turn, bool& arrived) {
  UnitRecord& rec = turn.unit.rec;
  const uint32_t baseHex = rec.confirmedOrders.word[w::kBaseHex];
  if (baseHex == 0 || HexStepDistance(turn.world.map, turn.unit.Position(), baseHex) >= 2) return;
  if (!turn.mayStay || !ServingUnitOn(turn.world, baseHex, 0, kHarbour)) {
    PlanAgain(turn, arrived);
    return;
  }
  if ((rec.flags & unit_flags::kOnCarrier) != 0) return;
  SetOrderBits(rec.confirmedOrders, w::kMask, kAtBase);
  ClearUnitFlags(rec.flags, motion_flags::kTurnedBack);
  SetUnitFlags(rec.flags, unit_flags::kOnCarrier);
}

}  // namespace

bool ServingUnitOn(CWorld& world, uint32_t hex, uint32_t typeFlag, uint32_t typeFlag2, bool withRoom) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return false;
  bool found = false;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    found = unit.IsLive() && unit.type != nullptr && (rec.flags & unit_flags::kStructure) != 0 &&
            (rec.flags & unit_flags::kHeldBack) == 0 &&
            (rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0 &&
            ((unit.type->typeFlags & typeFlag) != 0 || (unit.type->typeFlags2 & typeFlag2) != 0) &&
            (!withRoom || unit.type->byte13 != 0);
    return !found;
  });
  return found;
}

void LandOrTieUp(FreeTurnState& turn, bool& arrived) {
  UnitRecord& rec = turn.unit.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & kOnMission) != 0 && (orders.word[w::kMask] & kLeavingBase) == 0) return;
  const bool onBaseHex = turn.unit.Position() == orders.word[w::kBaseHex];
  if (onBaseHex) ClearUnitFlags(rec.moveFlags, kMoveMarks);
  if (rec.branch == 1 && onBaseHex) {
    LandAircraft(turn, arrived);
  } else if (rec.branch == 2) {
    TieUpShip(turn, arrived);
  }
}

void SettleBasedUnit(FreeTurnState& turn, bool& arrived) {
  UnitRecord& rec = turn.unit.rec;
  if ((rec.flags & unit_flags::kOnCarrier) == 0) return;
  ClearOrderBits(rec.confirmedOrders, w::kKinds, kWaitingKinds);
  ClearUnitFlags(rec.flags, motion_flags::kTurned);
  ClearUnitFlags(rec.stateFlags, kCombatProfileValid);
  arrived = rec.confirmedOrders.word[w::kDestination] == turn.unit.Position();
}

void MarkCrowdedHex(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  const bool aircraft = rec.category == 1;
  if (aircraft && (rec.flags & unit_flags::kOnCarrier) == 0) return;
  const std::optional<uint32_t> cell = turn.world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  const int limit =
      aircraft && ServingUnitOn(turn.world, unit.Position(), kAirBase, 0, true) ? kAirBaseCrowdLimit : kCrowdLimit;
  HexUnitQuery same;
  same.category = rec.category;
  same.relationMask = kAnyRelation;
  if (FindHexUnits(turn.world, *cell, same) > limit) SetUnitFlags(rec.flags, kCrowded);
}
