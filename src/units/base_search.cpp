/*
 * Finds a base hex by walking the structures of the unit's owner and then, if asked, those of
 * regions in its access set, with one running best across all of them. An ally's base therefore
 * wins only when it is strictly nearer than the best so far. Distance is the plain hex distance,
 * or for ground units on request the step cost from a flood that is run once before the walk. A
 * second query looks for a base on one given hex.
 */
#include "units/base_search.h"

#include <limits>
#include <optional>
#include <vector>

#include "units/base_rules.h"
#include "units/hex_move_cost.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint8_t kNoBaseCell = 0x40;  // cell flag: no base on this hex counts
constexpr uint32_t kTypeFlagAmphibious = 1u << 22;

// Step costs from `from` over the map, at most kFloodPopBudget hexes expanded. The queue grows as
// needed, so no hex is ever dropped.
std::vector<uint32_t> Flood(const CWorld& world, uint32_t from, const StepRules& rules) {
  // Cost 0 means "not reached", so the start hex gets 1 and every stored cost is one more than the
  // steps add up to: a first step of 3 stores 4.
  std::vector<uint32_t> cost(world.map.CellCount(), 0);
  const std::optional<uint32_t> start = world.map.CellIndexOf(from);
  if (!start) return cost;
  cost[*start] = 1;
  std::vector<uint32_t> queue{from};
  // The budget counts expansions, not distinct hexes: a hex queued twice uses it twice.
  for (size_t head = 0; head < queue.size() && head < kFloodPopBudget; ++head) {
    const uint32_t hex = queue[head];
    const uint32_t value = cost[*world.map.CellIndexOf(hex)];
    const HexDeparture departure = DepartFrom(world, hex, rules);
    for (int direction = 0; direction < 6; ++direction) {
      const uint32_t next = world.map.Neighbour(hex, direction);
      if (next == 0) continue;
      const uint32_t step = HexStepCost(world, departure, direction, rules);
      if (step == 0) continue;
      uint32_t& known = cost[*world.map.CellIndexOf(next)];
      // The queue is first in, first out rather than ordered by cost, so a cheaper way to a known
      // hex can turn up late. The hex is then queued again to pass the lower cost on to its
      // neighbours.
      if (known == 0 || value + step < known) {
        known = value + step;
        queue.push_back(next);
      }
    }
  }
  return cost;
}

// Counts units of every owner, since the room on a hex is shared; structures are left out, so the
// base itself takes none.
int BranchCount(CWorld& world, uint32_t cell, int branch) {
  int count = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (unit.IsLive() && !unit.IsStructure() && unit.rec.branch == branch) ++count;
    return true;
  });
  return count;
}

}  // namespace

uint32_t FindBaseHex(CWorld& world, CUnitList& unit, const BaseSearch& search) {
  ClearUnitFlags(unit.rec.moveFlags, move_flags::kNoBase);
  const int branch = search.branch >= 0 ? search.branch : unit.rec.branch;
  const int owner = unit.rec.owner;
  CRegion* own = world.PlayerRegion(owner);
  StepRules rules;
  std::optional<RegionSet> access;
  if (own != nullptr) access = own->RecomputeShareMasks(world, branch, 0);
  if (unit.type != nullptr) {
    rules.group = unit.type->group;
    rules.amphibious = (unit.type->typeFlags & kTypeFlagAmphibious) != 0;
  }
  std::vector<uint32_t> flood;
  // Tests the unit's own branch, not the branch searched for.
  if (search.flood && unit.rec.branch == 0) {
    if (access) {
      // Adds the owner of the start hex so that its ground is among the allowed owners. The ally
      // walk below tests this same set.
      if (const HexCell* cell = world.map.CellAt(search.from)) access->Add(cell->LoadOwner());
      rules.allowedOwners = &*access;
    }
    flood = Flood(world, search.from, rules);
  }
  const int limit = branch == 1 ? kAirBaseCrowdLimit : kBaseCrowdLimit;

  uint32_t best = 0;
  uint32_t bestDistance = std::numeric_limits<uint32_t>::max();
  const auto walkBases = [&](int region) {
    world.ForEachUnit([&](CUnitList& base) {
      const UnitRecord& rec = base.rec;
      // A base's branch is the one its type serves: the record's own branch field of a structure
      // says nothing of the units it takes in.
      if (rec.owner != region || !base.IsStructure() || !base.IsLive() || base.IsHeldBack() || base.type == nullptr ||
          (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0 ||
          BranchServedBy(*base.type) != branch)
        return true;
      const uint32_t hex = base.Position();
      const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
      if (!cell || (world.map.Cell(*cell)->cellFlags & kNoBaseCell) != 0) return true;
      uint32_t distance = HexStepDistance(world.map, search.from, hex);
      if (!flood.empty()) {
        // Unreached hexes, including those beyond the flood's budget, don't count as bases at all.
        if (flood[*cell] == 0) return true;
        distance = flood[*cell];
      }
      // The distance is compared first, so units are counted only on hexes that would win. At
      // limit 7 a hex with 6 units is taken and one with 7 is passed over for a farther base. On a
      // tie the base found first stays.
      if (distance < bestDistance && BranchCount(world, *cell, branch) < limit) {
        best = hex;
        bestDistance = distance;
      }
      return true;
    });
  };
  walkBases(owner);
  if (own != nullptr && search.allies && access) {
    for (int region = 1; region <= world.gameState.highestSlot; ++region) {
      const CRegion* other = world.PlayerRegion(region);
      if (region == owner || other == nullptr || !other->IsActive(false) || !access->Has(region)) continue;
      if (search.relationMask != kAnyRelation && !own->HasRelation(true, region, search.relationMask)) continue;
      walkBases(region);
    }
  }
  if (best == 0) SetUnitFlags(unit.rec.moveFlags, move_flags::kNoBase);
  return best;
}

const CUnitList* BaseUnitOnHex(CWorld& world, uint32_t hex, int branch, int owner, bool withSlots) {
  constexpr uint32_t kBaseType2 = 0x10;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return nullptr;
  const CUnitList* found = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& site) {
    const UnitType* type = site.type;
    if (type == nullptr || !site.IsStructure() || !site.IsLive() || site.IsHeldBack() || site.rec.carrier != 0 ||
        (site.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0 ||
        (type->typeFlags2 & kBaseType2) == 0 || !ServesBranch(*type, branch) ||
        (owner >= 0 && site.rec.owner != owner) || (withSlots && type->byte13 == 0))
      return true;
    // Returning false ends the walk at the first match.
    found = &site;
    return false;
  });
  return found;
}
