/*
 * Three entry points feed one routine, Replenish, and differ only in the rules they hand it; the
 * one for placed units screens its unit first. Replenish measures the shortfalls, turns supply
 * level, readiness and elapsed ticks into a rate, and lets Draw move stock from a region's stores
 * into the unit. It then measures again, because a gain in strength changes the cargo room, and
 * sets the fully supplied flag from the second result. That flag stops further draws while it is
 * set.
 */
#include "units/unit_replenishment.h"

#include <algorithm>
#include <optional>

#include "units/base_rules.h"
#include "units/stock_shortfalls.h"
#include "units/unit_combat_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_stack_values.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr int kProductRow = 3;
constexpr int kSupplyRow = 10;
// A shortfall up to this size counts as met, so a rounding remainder cannot keep a unit asking for
// stock.
constexpr float kMet = 0.001f;
constexpr uint32_t kDepotType = 0x10;                // second type flag: a depot
constexpr uint32_t kAirborne = 0x100;                // unit flag
constexpr uint32_t kReplenishingKinds = 0xE2000004;  // order word 11: kinds that double the rate
constexpr uint32_t kNoStrengthRefill = 0x8000;       // order word 11
constexpr uint32_t kAwaitsRefill = 1u << 31;         // order word 11
constexpr uint32_t kCargoOrder = 0x2000000;          // order word 11
constexpr uint32_t kNoCargoRefill = 0x4;             // order word 11
constexpr uint32_t kWantsProducts = 0x2;             // order word 12
constexpr uint32_t kWantsSupplies = 0x4;             // order word 12

struct Shortfalls {
  // supplyRoom is the whole amount of supplies the unit should hold, not a lack, so Met leaves it
  // out; SettleRequests needs it as its yardstick.
  float strength = 0.0f, products = 0.0f, supplies = 0.0f, cargo = 0.0f, supplyRoom = 0.0f;
  bool Met() const { return strength <= kMet && products <= kMet && supplies <= kMet && cargo <= kMet; }
};

// Decides both whether a unit has a cargo room to fill and whether a structure can serve as a
// depot.
bool OnTheMapUncarried(const UnitRecord& rec) {
  return (rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0 && rec.carrier == 0;
}

Shortfalls ShortfallsOf(CWorld& world, CUnitList& unit) {
  const UnitType& type = *unit.type;
  UnitRecord& rec = unit.rec;
  Shortfalls s;
  // Not clamped at zero: a unit above its full strength gives a negative figure, which Met accepts
  // and the strength draw skips.
  s.strength = rec.fullStrength - rec.strength;
  s.products = ProductShortfall(unit);
  s.supplyRoom = LoadAdjustedValue(world, unit);
  s.supplies = std::max(0.0f, s.supplyRoom - SupplyStock(rec));
  if (unit.IsLive() && rec.strength > 0.0f && OnTheMapUncarried(rec))
    s.cargo = std::max(0.0f, type.capacity * rec.strength - StackLoad(world, unit, true, true, true));
  return s;
}

// The branch a depot must serve for the unit's type.
int DepotBranch(const UnitType& type) {
  // The category is tested first, so a type of category 3 and class 8 gives branch 2, not 3.
  if (type.category == 3) return 2;
  if (type.classIndex == 8) return 3;
  return type.category;
}

bool DepotOnHex(CWorld& world, uint32_t cell, const UnitType& type) {
  const int branch = DepotBranch(type);
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& other) {
    const UnitRecord& rec = other.rec;
    const UnitType* depot = other.type;
    // Each call overwrites found, so a match must end the walk by returning false; a later unit
    // would otherwise reset it.
    found = other.IsStructure() && other.IsLive() && rec.strength > 0.0f && OnTheMapUncarried(rec) &&
            depot != nullptr && (depot->typeFlags2 & kDepotType) != 0 && ServesBranch(*depot, branch);
    return !found;
  });
  return found;
}

// Takes `amount` of a product row from the owner's stores, else from the stores of the hex's
// owner; the amount asked is booked either way. Returns what was delivered: all of it or nothing.
float Draw(CWorld& world, CRegion& owner, int hexOwner, int row, float amount) {
  RegionProductRow& own = owner.productRows[row];
  // Booked before the stock is tested, so a demand that cannot be met still shows in the day's
  // need.
  own.word[product_row::kNeededToday] += amount;
  float delivered = 0.0f;
  // One store must cover the whole amount; the two are not combined. With 10 asked, 6 in the
  // owner's store and 8 in the host's, nothing is delivered and both stocks stay as they are.
  if (own.word[product_row::kStock] >= amount) {
    own.word[product_row::kStock] -= amount;
    delivered = amount;
  } else if (CRegion* host = hexOwner != owner.regionNumber ? world.PlayerRegion(hexOwner) : nullptr;
             host != nullptr && host->productRows[row].word[product_row::kStock] >= amount) {
    RegionProductRow& other = host->productRows[row];
    other.word[product_row::kStock] -= amount;
    other.word[product_row::kNeededToday] += amount;
    other.word[product_row::kUsedToday] += amount;
    delivered = amount;
  }
  // After a draw from the host, both regions have the amount booked as used, but only the host's
  // stock fell.
  own.word[product_row::kUsedToday] += delivered;
  return delivered;
}

void SettleRequests(CUnitList& unit, float supplyRoom) {
  const UnitType& type = *unit.type;
  const UnitRecord& rec = unit.rec;
  UnitOrders& orders = unit.rec.confirmedOrders;
  const float need = type.productNeed * rec.strength;
  // The product request ends at a part of the need that depends on the group. For a need of 40,
  // group 12 is content with 19.8, group 13 with 39.6 and the others with 9.9.
  const float share = type.group == 12 ? 0.5f : type.group == 13 ? 1.0f : 0.25f;
  if ((orders.word[w::kMask] & kWantsProducts) != 0 && ProductStock(unit.rec) >= need * 0.99f * share)
    ClearOrderBits(orders, w::kMask, kWantsProducts);
  // The supply and cargo requests end only when products and supplies both stand at 95 percent or
  // more, so a lack of products alone keeps them open.
  if (ProductStock(unit.rec) < need * 0.95f || SupplyStock(unit.rec) < 0.95f * supplyRoom) return;
  ClearOrderBits(orders, w::kMask, kWantsSupplies);
  if ((orders.word[w::kKinds] & kCargoOrder) != 0 && (orders.word[w::kKinds] & kNoCargoRefill) == 0 &&
      CargoStock(unit.rec) >= 0.95f * type.capacity * rec.strength)
    ClearOrderBits(orders, w::kKinds, kCargoOrder);
}

void SetFullySupplied(UnitRecord& rec, bool full) {
  // Only a full unit has kStockOutTold cleared; falling short leaves it as it was.
  if (full) {
    SetUnitFlags(rec.flags, unit_flags::kFullySupplied);
    ClearUnitFlags(rec.moveFlags, motion_flags::kStockOutTold);
  } else {
    ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  }
}

// What sets one caller's replenishment apart from another's.
struct ReplenishRules {
  float rateFactor = 1.0f;      // an undeployed unit draws at twice the rate of one on the map
  bool countsCargo = true;      // only a unit on the map fills a cargo room
  bool settlesRequests = true;  // an undeployed unit's resupply requests wait for the map
};

void Replenish(CWorld& world, CUnitList& unit, int elapsed, const ReplenishRules& rules) {
  if (unit.type == nullptr || !unit.IsLive()) return;
  UnitRecord& rec = unit.rec;
  const UnitType& type = *unit.type;
  const auto shortfalls = [&] {
    Shortfalls s = ShortfallsOf(world, unit);
    // Zeroing the cargo here keeps it out of Met as well as out of the draw, so an empty cargo
    // room cannot hold back the fully supplied flag.
    if (!rules.countsCargo) s.cargo = 0.0f;
    return s;
  };
  const auto settle = [&](float supplyRoom) {
    if (rules.settlesRequests) SettleRequests(unit, supplyRoom);
  };
  CRegion* owner = world.PlayerRegion(rec.owner);
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  // Nothing can or need be drawn in these cases, but requests that are already satisfied are still
  // ended.
  if ((rec.flags & unit_flags::kFullySupplied) != 0 || owner == nullptr || !cell) {
    settle(shortfalls().supplyRoom);
    return;
  }
  const HexCell& hex = *world.map.Cell(*cell);
  // Coverage 0 and 1 both give level 0 and so no rate; coverage 3 gives level 2.
  const int level = std::max(static_cast<int>(hex.LoadCoverage()) - 1, 0);
  const int hexOwner = hex.LoadOwner();
  UnitOrders& orders = rec.confirmedOrders;
  Shortfalls s = shortfalls();
  if (s.Met()) {
    // A remainder within kMet is rounded up to full strength without charging the stores.
    if (s.strength > 0.0f) {
      rec.strength = rec.fullStrength;
      unit.RecomputeCombatValues();
    }
    if (owner->status != region_status::kActiveHuman) ClearOrderBits(orders, w::kKinds, kAwaitsRefill);
    SetFullySupplied(rec, true);
    settle(s.supplyRoom);
    return;
  }
  const bool placed = unit.IsStructure();
  const bool depot = !placed && DepotOnHex(world, *cell, type);
  // Level 2, readiness 1, factor 1 and 240 ticks give a rate of 240; a depot makes it 960. The
  // factor of four and the doubling for order kinds do not combine.
  float rate = static_cast<float>(level) * 0.5f * QualityA(rec) * rules.rateFactor * static_cast<float>(elapsed);
  if (placed || depot)
    rate *= 4.0f;
  else if ((orders.word[w::kKinds] & kReplenishingKinds) != 0 && (rec.flags & kAirborne) == 0)
    rate *= 2.0f;
  // A unit that gets this far is short of something, so it is not fully supplied; with no rate it
  // draws nothing this turn.
  if (rate == 0.0f) {
    SetFullySupplied(rec, false);
    settle(s.supplyRoom);
    return;
  }
  // Weight and base value are divisors below, hence the tests on both. Category 0 regains strength
  // without a depot; other categories need one on the hex.
  if (!placed && s.strength > 0.0f && level > 1 && type.weight > 0.0f && type.baseValue != 0.0f &&
      (rec.category == 0 || depot) && (rec.flags & kAirborne) == 0 &&
      (orders.word[w::kKinds] & kNoStrengthRefill) == 0) {
    const float share = rec.branch == 1 ? 0.2f : 0.8f;
    // The amount is in supplies, and dividing by the weight turns it back into strength. With
    // weight 10, base value 2, rate 240 and share 0.8 it is at most 0.016, or 0.0016 strength.
    const float amount =
        std::min(type.weight / type.baseValue * rate * 0.004f * share / 240.0f, s.strength * type.weight);
    rec.strength += Draw(world, *owner, hexOwner, kSupplyRow, amount) / type.weight;
    unit.RecomputeCombatValues();
  }
  // Products have no level test, so a hex of level 1 still delivers them, while strength, supplies
  // and cargo need level 2.
  if (s.products > 0.0f) {
    // A product need of 12 gives factor 3, so a rate of 240 allows up to 12 products.
    const float factor = type.productNeed > 4.0f ? type.productNeed * 0.25f : 1.0f;
    ProductStock(rec) +=
        Draw(world, *owner, hexOwner, kProductRow, std::min(rate * 4.0f * factor / 240.0f, s.products));
  }
  // Strength, supplies and cargo share one store row, so this order decides who is served first
  // when it runs low. The amounts still rest on the shortfalls measured before strength rose.
  if (s.supplies > 0.0f && level > 1)
    SupplyStock(rec) += Draw(world, *owner, hexOwner, kSupplyRow, std::min(rate / 240.0f, s.supplies));
  if (s.cargo > 0.0f && level > 1)
    CargoStock(rec) += Draw(world, *owner, hexOwner, kSupplyRow, std::min(rate * 8.0f / 240.0f, s.cargo));
  s = shortfalls();
  SetFullySupplied(rec, s.Met());
  settle(s.supplyRoom);
}

}  // namespace

void ReplenishFromRegion(CWorld& world, CUnitList& unit, int elapsed) { Replenish(world, unit, elapsed, {}); }

void ReplenishUndeployedUnit(CWorld& world, CUnitList& unit, int elapsed) {
  Replenish(world, unit, elapsed, {.rateFactor = 2.0f, .countsCargo = false, .settlesRequests = false});
}

void ReplenishPlacedUnit(CWorld& world, CUnitList& unit, int elapsed) {
  if (unit.type == nullptr || !unit.IsLive() || (unit.rec.flags & unit_flags::kFullySupplied) != 0) return;
  const HexCell* hex = world.map.CellAt(unit.Position());
  // Coverage 2 is level 1, the lowest that gives any rate.
  if (hex == nullptr || hex->LoadCoverage() < 2) return;
  const UnitType& type = *unit.type;
  // A type with no room for stocks is marked supplied at once, whatever its strength.
  if (type.productNeed == 0.0f && type.supplyCapacity == 0.0f && type.capacity == 0.0f) {
    const CRegion* owner = world.PlayerRegion(unit.rec.owner);
    if (owner == nullptr || owner->status != region_status::kActiveHuman)
      ClearOrderBits(unit.rec.confirmedOrders, w::kKinds, kAwaitsRefill);
    SetFullySupplied(unit.rec, true);
    return;
  }
  Replenish(world, unit, elapsed, {.settlesRequests = false});
}
