#include "units/next_step_plan.h"

#include <algorithm>

#include "units/base_search.h"
#include "units/carrier_seek.h"
#include "units/unit_combat_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_redirect.h"
#include "units/unit_speed.h"
#include "units/unit_stay_rules.h"
#include "world/hex_distance.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kPlanningBlocked = 0x80000000u;  // move flag: no planning by the movement
constexpr uint32_t kPlanningOrder = 0x2000;         // move flag: no planning by an order
constexpr uint32_t kPlanned = 0x2100;               // move flags set by every planning
constexpr uint32_t kPlannedOnTheWay = 0x80;         // move flag set by the movement's planning
constexpr uint32_t kHeadingForBase = 0x21000000;    // unit flags: for a carrier or a tanker
constexpr uint32_t kHeadingForCarrier = 0x1000000;  // unit flag
constexpr uint32_t kCarrierLanding = 0x300000;      // type flags: may land on a carrier
constexpr uint32_t kSecondCarrierKind = 1u << 20;   // type flag: also carriers of type flag 0x200
constexpr uint32_t kCarrierType = 0x100;            // type flags of a carrier
constexpr uint32_t kSecondCarrierType = 0x200;
constexpr uint32_t kKeepRoute = 1u << 20;  // order word 11: the route is not finished
constexpr int kCarrierCategory = 2;
constexpr uint8_t kPortFacility = 2;  // coverage byte of a hex a unit can be supplied on

// The hex's owner stands in `mask` toward the unit's owner (15: any owner).
bool OwnerInRelation(CWorld& world, const CUnitList& unit, uint32_t hex, uint32_t mask) {
  if (mask == 15) return true;
  const HexCell* cell = world.map.CellAt(hex);
  const CRegion* owner = cell != nullptr ? world.PlayerRegion(cell->LoadOwner()) : nullptr;
  return owner != nullptr && owner->HasRelation(true, unit.rec.owner, mask);
}

CUnitList* SecondUnit(CWorld& world, const CUnitList& unit) {
  const uint32_t link = unit.rec.confirmedOrders.word[w::kSecondUnit];
  return link != 0 ? world.UnitByIdentity(link) : nullptr;
}

bool InReserve(const CUnitList& unit) {
  return (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) != 0;
}

// A carrier of the unit's owner on `hex` that the unit's type may land on.
CUnitList* CarrierOnHex(CWorld& world, const CUnitList& unit, uint32_t hex) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return nullptr;
  const uint32_t kinds = (unit.type->typeFlags & kSecondCarrierKind) != 0 ? kSecondCarrierType : kCarrierType;
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    if (other.IsLive() && other.rec.owner == unit.rec.owner && other.rec.category == kCarrierCategory &&
        other.type != nullptr && (other.type->typeFlags & kinds) != 0) {
      found = &other;
      return false;
    }
    return true;
  });
  return found;
}

// The destination hex is fit for the direct way: a hex with supply, and on water a facility there.
bool DestinationServes(CWorld& world, uint32_t hex) {
  const HexCell* cell = world.map.CellAt(hex);
  if (cell == nullptr || cell->coverage < kPortFacility) return false;
  return !IsWaterCell(world, *cell) ||
         FindStructureOnHex(world, *world.map.CellIndexOf(hex), kHexCentrePosition) != nullptr;
}

// The redirect toward a base: the intensity by the stock left, then the route there.
void HeadForBase(CWorld& world, CUnitList& unit, uint32_t base, bool keepBase) {
  UnitRecord& rec = unit.rec;
  const float full = unit.type != nullptr ? unit.type->productNeed * rec.strength : 0.0f;
  const int intensity = ProductStock(rec) > full * 0.5f ? 150 : 100;
  SetOrderByteValue(rec.confirmedOrders, kOrderByte42, static_cast<uint8_t>(intensity));
  UpdateUnitSpeed(world, unit, intensity);
  const bool finish = rec.branch == 1 && !keepBase && (rec.confirmedOrders.word[w::kKinds] & kKeepRoute) == 0;
  RedirectToHex(world, unit, base, true, finish);
}

}  // namespace

uint32_t PlanNextStep(CWorld& world, CUnitList& unit, bool first, bool keepBase, uint32_t relationMask) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const uint32_t hex = unit.Position();
  if (((rec.moveFlags & kPlanningBlocked) != 0 && !first) || ((rec.moveFlags & kPlanningOrder) != 0 && first))
    return hex;
  SetUnitFlags(rec.moveFlags, kPlanned | (first ? 0u : kPlannedOnTheWay));
  const UnitType* type = unit.type;
  if (type == nullptr) return hex;
  const uint32_t destination = orders.word[w::kDestination];
  uint32_t base = orders.word[w::kBaseHex];
  const bool reachable = destination != 0 && UnitMayStandOn(world, unit, destination) &&
                         OwnerInRelation(world, unit, destination, relationMask);
  const int32_t distance = destination != 0 ? static_cast<int32_t>(HexStepDistance(world.map, hex, destination)) : 0;
  const int32_t range = rec.rangeEstimate;
  if (base == destination) keepBase = false;

  bool redirect = false;
  if (!first && !keepBase && type->group != kCirclingGroup && reachable && DestinationServes(world, destination) &&
      range > distance)
    return destination;
  const CUnitList* second = SecondUnit(world, unit);
  if (!keepBase && (rec.flags & kHeadingForBase) != 0 && second != nullptr && second->IsLive() && !InReserve(*second) &&
      second->rec.carrier == 0 && second->rec.owner == rec.owner) {
    if (base != destination && hex == base) return hex;
    if (base == destination && range > distance) return destination;
  }
  if (destination != 0 && range > distance) {
    if (BaseUnitOnHex(world, destination, rec.branch, first ? rec.owner : -1, first) != nullptr) {
      ClearUnitFlags(rec.flags, kHeadingForBase);
      StoreOrderWord(orders, w::kBaseHex, destination);
      return destination;
    }
    if (!first && (type->typeFlags & kCarrierLanding) != 0)
      if (CUnitList* carrier = CarrierOnHex(world, unit, destination)) {
        SetUnitFlags(rec.flags, kHeadingForCarrier);
        StoreOrderWord(orders, w::kBaseHex, destination);
        StoreOrderWord(orders, w::kSecondUnit, carrier->rec.storedIdentity);
        return destination;
      }
  }
  if (base != 0 && base != destination && static_cast<int32_t>(HexStepDistance(world.map, hex, base)) <= range) {
    if ((rec.flags & kHeadingForBase) != 0) {
      redirect = true;
    } else {
      const HexCell* cell = world.map.CellAt(base);
      const bool usable = cell != nullptr && (cell->LoadOccupancy() & hex_occupancy::kCaptureTouched) == 0 &&
                          OwnerInRelation(world, unit, base, relationMask) &&
                          BaseUnitOnHex(world, base, rec.branch, first ? rec.owner : -1, false) != nullptr &&
                          UnitMayStandOn(world, unit, base);
      if (usable) {
        if (hex == base) return hex;
        redirect = true;
      }
    }
  }
  if (!redirect) {
    BaseSearch search;
    search.from = hex;
    search.relationMask = relationMask;
    search.allies = !first;
    base = FindBaseHex(world, unit, search);
    StoreOrderWord(orders, w::kBaseHex, base);
    ClearUnitFlags(rec.flags, kHeadingForBase);
    if (!first) base = SeekCarrierOrTanker(world, unit, base, keepBase);
  }
  if (base != 0 && base != orders.word[w::kDestination]) HeadForBase(world, unit, base, keepBase);
  return orders.word[w::kDestination];
}
