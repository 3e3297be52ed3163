#include "units/crowd_relief.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "units/capture_context.h"
#include "units/hex_geometry.h"
#include "units/hex_move_cost.h"
#include "units/next_step_plan.h"
#include "units/unit_combat_fields.h"
#include "units/unit_disband.h"
#include "units/unit_facing.h"
#include "units/unit_landing.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_removal.h"
#include "units/unit_stay_rules.h"
#include "units/unit_supply_need.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kLeftOut = unit_flags::kStructure | unit_flags::kCarried | unit_flags::kBaseBound;
constexpr uint32_t kNotCounted = 0x100;           // unit flag: passes through without taking room
constexpr uint32_t kServesAircraft = 0x100;       // type flag
constexpr uint32_t kUnderWay = 0xFF0002;          // order word 11
constexpr uint32_t kOnTask = 0x40000000;          // order word 11
constexpr uint32_t kBusy = 0x60000020;            // order word 11
constexpr uint32_t kStepsAside = 0x40000000;      // order word 12
constexpr uint32_t kCirclingExempt = 0x21000000;  // unit flags
constexpr uint32_t kPlanned = 0x80;               // move flag: set by the planning of a next step
constexpr uint32_t kKeepsWaiting = 0x2000;        // move flag
constexpr uint32_t kGiveUp = 0x2;                 // order word 11: the owner takes the unit over
constexpr uint32_t kSendHome = 0x6;               // order word 11
constexpr uint8_t kGiveUpWait = 10;
constexpr uint8_t kSendHomeWait = 20;
constexpr uint8_t kDisbandWait = 100;
constexpr int32_t kFarthestHop = 250;

struct Neighbour {
  uint32_t hex = 0;
  uint32_t cost = 0;  // 0: not a hex to send units to
  int32_t units = 0;
};

bool Placed(const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  return unit.IsLive() && unit.type != nullptr && (rec.flags & kLeftOut) == 0 && !InReserve(rec);
}

// The neighbours of `hex` the crowd may go to: hexes its owner lets units of the category stand on
// with no enemy around them, each with the units it holds and what entering it costs. The hexes
// around them are looked at once each, though up to three neighbours share one.
std::array<Neighbour, 6> RateNeighbours(CWorld& world, const CUnitList& unit, uint32_t hex) {
  std::array<Neighbour, 6> rated{};
  const UnitRecord& rec = unit.rec;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (owner == nullptr) return rated;
  const HexMap& map = world.map;
  HexUnitQuery enemies;
  enemies.viewer = rec.owner;
  enemies.relationMask = relation_mask::kAtWar;
  std::vector<std::pair<uint32_t, bool>> looked;
  const auto enemiesOn = [&](uint32_t around) {
    for (const auto& [at, found] : looked)
      if (at == around) return found;
    const std::optional<uint32_t> cell = around != 0 ? map.CellIndexOf(around) : std::nullopt;
    bool found = false;
    if (cell) {
      enemies.referenceCell = *cell;
      found = FindHexUnits(world, *cell, enemies) > 0;
    }
    looked.emplace_back(around, found);
    return found;
  };
  const int branch = rec.category < 2 ? rec.category : 2;
  const bool amphibious = (unit.type->typeFlags & (1u << 22)) != 0;
  for (int d = 0; d < 6; ++d) {
    const uint32_t neighbour = map.Neighbour(hex, d);
    const std::optional<uint32_t> cell = neighbour != 0 ? map.CellIndexOf(neighbour) : std::nullopt;
    if (!cell) continue;
    const HexCell& at = *map.Cell(*cell);
    if (!RegionLetsUnitsStand(*owner, branch, at.LoadOwner(), IsWaterCell(world, at))) continue;
    bool safe = true;
    for (int e = 0; e < 6 && safe; ++e) safe = !enemiesOn(map.Neighbour(neighbour, e));
    if (!safe) continue;
    HexUnitQuery all;
    all.viewer = rec.owner;
    rated[static_cast<size_t>(d)] = {neighbour, HexMoveCost(world, neighbour, unit.type->group, amphibious),
                                     FindHexUnits(world, *cell, all)};
  }
  return rated;
}

// The kinds added as the simulation's own order change: no command stands behind it, so no
// outstanding change is counted.
void AddKinds(CWorld& world, CUnitList& unit, uint32_t kinds) {
  UnitRecord& rec = unit.rec;
  SetOrderBits(rec.confirmedOrders, w::kKinds, kinds);
  rec.orderStamp = world.gameState.currentTick;
  rec.waitCount = 0;
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  WakeScheduledUnit(unit);
  RefreshWorkingOrders(world, unit);
}

// Sends the unit to the least crowded rated neighbour, trying the directions around its facing; with
// none rated, to the neighbour it faces when there is one. Its order stamp stays (it was moved, not
// given an order) and its wait count becomes `waited`.
void MoveAside(CWorld& world, CUnitList& unit, std::array<Neighbour, 6>& rated, uint32_t hex, uint8_t waited) {
  UnitRecord& rec = unit.rec;
  const int facing = FacingDirection(WrapAngleOnce(rec.facing));
  Neighbour* chosen = nullptr;
  for (int d : DirectionsAround(facing)) {
    Neighbour& candidate = rated[static_cast<size_t>(d)];
    if (candidate.cost != 0 && (chosen == nullptr || candidate.units < chosen->units)) chosen = &candidate;
  }
  uint32_t to = 0;
  if (chosen != nullptr) {
    ++chosen->units;
    to = chosen->hex;
  } else {
    to = world.map.Neighbour(hex, facing);
  }
  // Off the map edge there is nowhere to go: the unit waits where it is.
  if (to != 0) {
    const uint32_t stamp = rec.orderStamp;
    RedirectToHex(world, unit, to, true, false);
    rec.orderStamp = stamp;
  }
  rec.waitCount = waited;
}

enum class Outcome { kWaits, kRelieved, kMoves, kDisbanded };

Outcome CirclingUnit(CWorld& world, CUnitList& unit, int waited) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (waited > kGiveUpWait && (rec.flags & kCirclingExempt) == 0 && orders.word[w::kKinds] == 0 &&
      orders.word[w::kExtraFlags] == 0) {
    AddKinds(world, unit, kSendHome);
    return Outcome::kRelieved;
  }
  if ((rec.flags & unit_flags::kFullySupplied) == 0) return Outcome::kWaits;
  StoreOrderWord(orders, w::kBaseHex, 0);
  const uint32_t hex = unit.Position();
  const uint32_t goal = PlanNextStep(world, unit, false, true, 15);
  if (goal == hex) return Outcome::kMoves;
  const int32_t reach = std::min(rec.rangeEstimate / 2, kFarthestHop);
  if (static_cast<int64_t>(HexRouteEstimate(world.map, hex, goal)) < reach) {
    rec.waitCount = static_cast<uint8_t>(waited);
    return Outcome::kRelieved;
  }
  CancelDestination(world, unit, true, 1);
  return Outcome::kMoves;
}

Outcome OtherUnit(CWorld& world, CUnitList& unit, int waited, bool ownerPlays) {
  UnitRecord& rec = unit.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  const bool ordered = orders.word[w::kKinds] != 0 || orders.word[w::kExtraFlags] != 0;
  if (waited == kGiveUpWait && !ordered && (rec.moveFlags & kPlanned) == 0) {
    AddKinds(world, unit, kGiveUp);
    rec.waitCount = kGiveUpWait;
    return Outcome::kRelieved;
  }
  if (waited == kSendHomeWait && (rec.moveFlags & kKeepsWaiting) == 0 && !(ordered && ownerPlays)) {
    AddKinds(world, unit, kSendHome);
    rec.waitCount = kSendHomeWait;
    return Outcome::kRelieved;
  }
  if (waited > kDisbandWait && !ownerPlays) {
    Disband(world, unit, false);
    return Outcome::kDisbanded;
  }
  return Outcome::kMoves;
}

}  // namespace

bool OutOfStock(const CUnitList& unit) {
  return unit.rec.category != 1 && unit.rec.category != 3 && MustDrawStocks(unit, *unit.type);
}

bool RelieveCrowdedHex(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if ((rec.flags & kFoundCrowded) == 0 || unit.type == nullptr) return true;
  const uint32_t hex = unit.Position();
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (!cell || owner == nullptr) return true;
  const bool fog = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  std::vector<CUnitList*> crowd;
  int32_t count = 0;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    if (!Placed(other) || other.rec.category != rec.category) return true;
    if (fog && !SeenBy(*owner, other)) return true;
    if (other.rec.owner == rec.owner) {
      ClearUnitFlags(other.rec.flags, kFoundCrowded);
      if ((other.rec.flags & kNotCounted) == 0) crowd.push_back(&other);
    }
    if ((other.rec.flags & kNotCounted) == 0) ++count;
    return true;
  });
  int32_t excess = count - kHexRoom;
  // A base for aircraft with room for based units holds as many again.
  if (rec.category == 1 && ServingUnitOn(world, hex, kServesAircraft, 0, true)) excess -= kHexRoom;
  if (excess < 1) return true;
  std::array<Neighbour, 6> rated = RateNeighbours(world, unit, hex);
  const bool ownerPlays = owner->status == region_status::kActiveHuman;
  for (CUnitList* member : crowd) {
    if (excess <= 0) break;
    CUnitList& v = *member;
    if (!v.IsLive()) continue;
    UnitRecord& vr = v.rec;
    const uint32_t kinds = vr.confirmedOrders.word[w::kKinds];
    const int waited = vr.waitCount + 1;
    if ((kinds & kUnderWay) != 0) {
      --excess;
      continue;
    }
    const bool circling = v.type->group == kCirclingGroup;
    if (vr.branch == 1 && circling) continue;
    if (vr.branch != 1 && (OutOfStock(v) || (kinds & kOnTask) != 0 || (vr.flags & unit_flags::kOnCarrier) != 0))
      continue;
    if ((kinds & kBusy) != 0 || vr.typeNumber == kEliminationUnitType) continue;
    Outcome outcome = Outcome::kMoves;
    if ((vr.confirmedOrders.word[w::kMask] & kStepsAside) == 0)
      outcome = circling ? CirclingUnit(world, v, waited) : OtherUnit(world, v, waited, ownerPlays);
    if (outcome == Outcome::kDisbanded) return unit.IsLive();
    if (outcome == Outcome::kWaits) continue;
    if (outcome == Outcome::kMoves) MoveAside(world, v, rated, hex, static_cast<uint8_t>(std::min(waited, 255)));
    --excess;
  }
  return true;
}
