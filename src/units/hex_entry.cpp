#include "units/hex_entry.h"

#include <algorithm>
#include <vector>

#include "units/base_rules.h"
#include "units/standing_hex_review.h"
#include "units/unit_cooldown.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_removal.h"
#include "units/unit_sight.h"
#include "units/unit_stack.h"
#include "units/unit_stay_rules.h"
#include "units/unit_supply_need.h"
#include "units/unit_visibility.h"
#include "world/game_end_message.h"
#include "world/hex_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kServesAircraft = 0x100;       // type flag: the base serves branch 1
constexpr uint32_t kCarriesAircraft = 0x100;      // type flag of a ship: aircraft land on it
constexpr uint32_t kCarriesHelicopters = 0x200;   // type flag of a ship: the second kind lands on it
constexpr uint32_t kLandsOnShips = 0x300000;      // type flags of an aircraft that may base on a ship
constexpr uint32_t kSecondKind = 1u << 20;        // type flag: of the second kind
constexpr uint32_t kAtBase = 0x4;                 // order word 12: at a supply point or base
constexpr uint32_t kSupplyKinds = 0x6;            // order word 11
constexpr uint32_t kHeadingForBase = 0x21000000;  // unit flags: heading for an air base or a carrier
constexpr uint32_t kHeadingForCarrier = 0x1000000;
constexpr uint32_t kNavalPresent = 1u << 2;  // occupancy bit of category 2
constexpr uint32_t kWaitUntilWord = 9;       // order word 9: the tick before which orders rest
constexpr uint32_t kCrowdedPassage = 7;      // own units of a category a passing unit squeezes past
constexpr uint32_t kCrowdWait = 30;
constexpr uint32_t kToldOnThisHex = motion_flags::kOwnerAlerted | 0x8;  // move flags: its AI told, notices posted
constexpr uint32_t kHaltedOrTurnedBack = motion_flags::kFatigued | motion_flags::kTurnedBack;  // unit flags
constexpr uint32_t kStepClock = 18;  // ticks of the free turn's longest activity clock
constexpr int32_t kLeavingStatus =
    4;  // region statuses from 4 on: leaving or eliminated                      // state flag

// A base on the hex puts the unit at base, and makes the hex its base when it is its destination and
// the base serves its branch; a unit short of supplies counts as at a supply point anyway.
void NoteBaseOnHex(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const bool circling = unit.type->group == kCirclingGroup;
  bool onBase = false;
  bool servesBranch = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& other) {
    if (ServesAsBase(other) ||
        (circling && other.IsLive() && other.type != nullptr && (other.rec.flags & unit_flags::kStructure) != 0 &&
         (other.type->typeFlags & kServesAircraft) != 0)) {
      onBase = true;
      servesBranch = servesBranch || (ServesAsBase(other) && ServesBranch(*other.type, rec.branch));
    }
    return true;
  });
  if (onBase) {
    SetOrderBits(orders, w::kMask, kAtBase);
    if ((rec.flags & unit_flags::kBaseBound) == 0 && orders.word[w::kDestination] == hex && servesBranch) {
      StoreOrderWord(orders, w::kBaseHex, hex);
      ClearUnitFlags(rec.flags, kHeadingForBase);
    }
  } else if (!circling && ShortOfSupplies(unit) && (orders.word[w::kKinds] & kSupplyKinds) == 0) {
    SetOrderBits(orders, w::kMask, kAtBase);
  }
}

// An aircraft that may base on a ship, on a hex other than its base where its owner's ships stand,
// takes a carrier there with room as its base.
void LookForCarrierOnHex(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((unit.type->typeFlags & kLandsOnShips) == 0 || hex == orders.word[w::kBaseHex] ||
      (world.map.Cell(cell)->LoadOccupancy() & kNavalPresent) == 0)
    return;
  const uint32_t deck = (unit.type->typeFlags & kSecondKind) != 0 ? kCarriesHelicopters : kCarriesAircraft;
  world.ForEachUnitOnHex(cell, [&](CUnitList& ship) {
    const bool room = ship.IsLive() && ship.type != nullptr && ship.rec.category == 2 && ship.rec.owner == rec.owner &&
                      (ship.type->typeFlags & deck) != 0 && ship.rec.basedCount < ship.type->byte13;
    if (!room) return true;
    SetUnitFlags(rec.flags, kHeadingForCarrier);
    StoreOrderWord(orders, w::kBaseHex, orders.word[w::kDestination]);
    StoreOrderWord(orders, w::kSecondUnit, ship.rec.storedIdentity);
    return false;
  });
}

// Bases and carriers on a hex the unit's owner lets it stand on, with supplies and an owner.
void NoteBasesAndCarriers(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell) {
  const HexCell& entered = *world.map.Cell(cell);
  const int hexOwner = entered.LoadOwner();
  const CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (hexOwner == 0 || entered.coverage == 0 || owner == nullptr ||
      !RegionLetsUnitsStand(*owner, unit.rec.branch, hexOwner, false))
    return;
  NoteBaseOnHex(world, unit, hex, cell);
  LookForCarrierOnHex(world, unit, hex, cell);
}

// A unit passing through a hex crowded with its owner's units of its category waits there a while.
void WaitInCrowdedPassage(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & order_word11::kGoToDestination) == 0 || unit.type->group == kCirclingGroup ||
      orders.word[w::kDestination] == hex)
    return;
  HexUnitQuery own;
  own.category = rec.category;
  own.viewer = rec.owner;
  own.relationMask = relation_mask::kSelf;
  if (FindHexUnits(world, cell, own) <= static_cast<int32_t>(kCrowdedPassage)) return;
  const uint32_t tick = world.gameState.currentTick;
  if (orders.word[kWaitUntilWord] < tick) StoreOrderWord(orders, kWaitUntilWord, tick + kCrowdWait);
}

// Aircraft based on a carrier stand on its hex, so they go where it goes.
void MoveBasedAircraft(CWorld& world, CUnitList& carrier, uint32_t hex) {
  if ((carrier.type->typeFlags & (kCarriesAircraft | kCarriesHelicopters)) == 0) return;
  const std::optional<uint32_t> oldCell = world.map.CellIndexOf(carrier.Position());
  if (!oldCell) return;
  std::vector<CUnitList*> based;
  world.ForEachUnitOnHex(*oldCell, [&](CUnitList& aircraft) {
    if (aircraft.IsLive() && aircraft.rec.category == 1 && (aircraft.rec.flags & unit_flags::kOnCarrier) != 0 &&
        aircraft.rec.confirmedOrders.word[w::kSecondUnit] == carrier.rec.storedIdentity)
      based.push_back(&aircraft);
    return true;
  });
  for (CUnitList* aircraft : based) {
    LeaveHex(world, *aircraft);
    EnterHex(world, *aircraft, hex, 0, true);
  }
}

// A unit that moved on brings its stack's turns within the step clock, so what it carries keeps pace.
void BringStackWithinStepClock(CWorld& world, CUnitList& unit) {
  if ((unit.rec.flags & kHaltedOrTurnedBack) != 0) return;
  std::vector<CUnitList*> stack = StackMembers(world, unit);
  stack.push_back(&unit);
  for (CUnitList* member : stack)
    if (UnitScheduleCountdown* countdown = ScheduleCountdownOf(*member)) countdown->delay %= kStepClock;
}

}  // namespace

void LeaveHex(CWorld& world, CUnitList& unit) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  world.RemoveUnitFromHex(*cell, unit);
  const HexCell* left = world.map.Cell(*cell);
  if (left != nullptr && (left->occupancy & hex_occupancy::kCategoryBits) != 0) RecountHexCapabilities(world, *cell);
}

bool EnterHex(CWorld& world, CUnitList& unit, uint32_t hex, int actingRegion, bool carriedMove) {
  UnitRecord& rec = unit.rec;
  if (unit.IsLive() && unit.type != nullptr) MoveBasedAircraft(world, unit, hex);
  StoreUnitField(rec.column, static_cast<int16_t>(HexColumn(hex)));
  StoreUnitField(rec.row, static_cast<int16_t>(HexRow(hex)));
  // The schedule entry carries the hex for the searches that walk the lists without the units.
  if (unit.scheduleEntry != nullptr) unit.scheduleEntry->position = hex;
  // The new hex's owner has not been told of the unit yet, and its combat profile reads the hex.
  ClearUnitFlags(rec.moveFlags, kToldOnThisHex);
  ClearUnitFlags(rec.stateFlags, kCombatProfileValid);
  const bool onMap = (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
  if (!unit.IsLive() || !onMap || rec.carrier != 0) return true;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return true;
  world.InsertUnitOnHex(*cell, unit);
  SpotOnHexEntry(world, unit);
  UpdateVisibility(world, unit);
  SpotAroundUnit(world, unit);
  if (!carriedMove) {
    const CRegion* owner = world.PlayerRegion(rec.owner);
    if ((rec.flags & unit_flags::kCarried) == 0 && owner != nullptr && owner->status < kLeavingStatus)
      SetCooldownOnEntry(unit);
    if (!ReviewStandingHex(world, unit, actingRegion)) return false;
    NoteBasesAndCarriers(world, unit, hex, *cell);
  }
  WaitInCrowdedPassage(world, unit, hex, *cell);
  BringStackWithinStepClock(world, unit);
  // The special unit type, whose loss decides its owner's defeat, wins the game on the designated hex.
  if (rec.typeNumber == kEliminationUnitType && world.gameState.designatedHex != kNoPosition &&
      world.gameState.designatedHex == hex)
    WinAtDesignatedHex(world, rec.owner);
  return true;
}
