#include "units/stock_hand_outs.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "units/stock_shortfalls.h"
#include "units/unit_combat_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_sight.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kRefueller = 0x40000;          // type flag
constexpr uint32_t kRefuellable = 0x80000;        // type flag
constexpr uint32_t kHeadsForAirBase = 0x20000000;  // unit flag: a refuelled aircraft need not
constexpr uint8_t kAircraftPresent = 1u << 1;      // occupancy bit of category 1
constexpr float kProductWeight = 0.125f;           // a product counts an eighth of a supply
constexpr float kGroundCap = 1.0f, kOtherCap = 4.0f;
constexpr float kOwnProductsKept = 0.6f;    // the giver takes no products above this share of full
constexpr float kRefuellerReserve = 0.25f;  // of the refueller's own full load, when it cannot cover all
constexpr float kEmptied = 0.1f;

struct Receiver {
  CUnitList* unit;
  float need;
};

// The giver's own region or an ally of it.
bool Friendly(CWorld& world, const CUnitList& giver, const CUnitList& unit) {
  if (unit.rec.owner == giver.rec.owner) return true;
  const CRegion* owner = world.PlayerRegion(giver.rec.owner);
  return owner != nullptr && owner->HasRelation(true, unit.rec.owner, relation_mask::kSelf | relation_mask::kAllied);
}

// A unit that may receive at all: typed, alive, on the map, not carried, not fully supplied and
// friendly. A crowded stack's givers each look at every unit around them, most of them fully
// supplied, so the flag word that turns those away is read first: it spares the unit's other cache
// lines (its type, its orders, its carrier).
bool MayReceive(CWorld& world, const CUnitList& giver, const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  return (rec.flags & (unit_flags::kFullySupplied | unit_flags::kDead)) == 0 && unit.type != nullptr &&
         rec.typeNumber != 0 && !InReserve(rec) && rec.carrier == 0 && Friendly(world, giver, unit);
}

// Visits the units around the giver in hand-out order: the six neighbours in direction order, then
// its own hex; hexes off the map, and those `skip` rejects by their cell, are left out.
template <typename Skip, typename Visit>
void ForEachUnitAround(CWorld& world, const CUnitList& giver, Skip&& skip, Visit&& visit) {
  const uint32_t position = giver.Position();
  uint32_t hexes[7];
  for (int direction = 0; direction < 6; ++direction) hexes[direction] = world.map.Neighbour(position, direction);
  hexes[6] = position;
  for (const uint32_t hex : hexes) {
    if (hex == 0) continue;
    const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
    if (!cell || skip(*world.map.Cell(*cell))) continue;
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      visit(unit);
      return true;
    });
  }
}

void AfterHandingOut(UnitRecord& giver, float& stock) {
  if (stock < kEmptied) stock = 0.0f;
  ClearUnitFlags(giver.flags, unit_flags::kFullySupplied | unit_flags::kUnchanged);
}

}  // namespace

void HandOutCargo(CWorld& world, CUnitList& giver) {
  if (giver.type == nullptr || !(CargoStock(giver.rec) > 0.0f)) return;
  const bool specialGiver = giver.type->group == kCirclingGroup;  // serves ground and air only
  // Kept from one hand-out to the next: a walking unit hands out every sixth tick, and a list made
  // anew each time cost as much as choosing its receivers.
  thread_local std::vector<Receiver> receivers;
  receivers.clear();
  float total = 0.0f;
  ForEachUnitAround(
      world, giver, [](const HexCell&) { return false; },
      [&](CUnitList& unit) {
        if (specialGiver && unit.rec.category > 1) return;
        if (!MayReceive(world, giver, unit)) return;
        if ((unit.rec.branch == 1 || unit.rec.branch == 3) && &unit != &giver && !IsIdleAircraft(unit)) return;
        const float need = ProductShortfall(unit) * kProductWeight + SupplyShortfall(world, unit);
        if (!(need > 0.0f)) return;
        receivers.push_back({&unit, need});
        total += need;
      });
  if (receivers.empty()) return;
  float& cargo = CargoStock(giver.rec);
  const float share = total > cargo ? cargo / total : 1.0f;
  const float cap = giver.rec.branch == 0 ? kGroundCap : kOtherCap;
  for (const Receiver& receiver : receivers) {
    CUnitList& unit = *receiver.unit;
    const bool ownFill = &unit == &giver &&
                         ProductStock(unit.rec) > kOwnProductsKept * unit.type->productNeed * unit.rec.strength;
    const float products = std::min(ownFill ? 0.0f : ProductShortfall(unit), cap);
    const float supplies = std::min(SupplyShortfall(world, unit), cap);
    // Stored atomically: a move order posted meanwhile reads the supplies (`ShortOfSupplies`).
    StoreUnitField(unit.rec.stocks[0], unit.rec.stocks[0] + products * share);
    StoreUnitField(unit.rec.stocks[1], unit.rec.stocks[1] + supplies * share);
    cargo -= (products * kProductWeight + supplies) * share;
  }
  AfterHandingOut(giver.rec, cargo);
}

void HandOutFuel(CWorld& world, CUnitList& giver) {
  if (giver.type == nullptr || (giver.type->typeFlags & kRefueller) == 0 || IsIdleAircraft(giver)) return;
  std::vector<Receiver> receivers;
  float total = 0.0f;
  ForEachUnitAround(
      world, giver, [](const HexCell& cell) { return (cell.LoadOccupancy() & kAircraftPresent) == 0; },
      [&](CUnitList& unit) {
        if (&unit == &giver || unit.rec.category != 1 || !MayReceive(world, giver, unit) ||
            (unit.type->typeFlags & kRefuellable) == 0)
          return;
        const float need = ProductShortfall(unit);
        if (!(need > 0.0f)) return;
        receivers.push_back({&unit, need});
        total += need;
      });
  if (receivers.empty()) return;
  float& fuel = ProductStock(giver.rec);
  const float asked = kRefuellerReserve * giver.type->productNeed * giver.rec.strength + total;
  const float share = asked > fuel ? fuel / asked : 1.0f;
  for (const Receiver& receiver : receivers) {
    UnitRecord& rec = receiver.unit->rec;
    ProductStock(rec) += receiver.need * share;
    fuel -= receiver.need * share;
    ClearUnitFlags(rec.flags, kHeadsForAirBase);
    StoreOrderWord(rec.confirmedOrders, w::kBaseHex, 0);
  }
  AfterHandingOut(giver.rec, fuel);
}

void HandOutStocks(CWorld& world, CUnitList& giver) {
  HandOutCargo(world, giver);
  HandOutFuel(world, giver);
}
