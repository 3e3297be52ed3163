/*
 * Counts the units that meet a filter and, when given a list, collects them there. The walk covers
 * either one hex's chain or the world's units and holds the units lock throughout; a unit drops
 * out at the first condition it fails, with sight asked last. The count covers what passes in this
 * call, even units the list already held.
 */
#include "units/unit_filter.h"

#include <algorithm>
#include <mutex>

#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

bool Pooled(const UnitType& type) { return (type.typeFlags & unit_type_flags::kPooled) != 0; }

bool Passes(CWorld& world, const UnitFilter& f, const CUnitList& unit, const CRegion* viewer) {
  const UnitRecord& rec = unit.rec;
  if ((rec.flags & (unit_flags::kStructure | unit_flags::kDead)) != 0 || rec.typeNumber == 0 || unit.type == nullptr)
    return false;
  const UnitType& type = *unit.type;
  if (type.typeFlags & unit_type_flags::kStructure) return false;
  const int owner = rec.owner;
  // A pooled type matches when its region set holds the region, whatever owner the unit's record
  // names.
  if (f.owner != UnitFilter::kAny && (Pooled(type) ? !type.regionSet.Has(f.owner) : owner != f.owner)) return false;
  if (f.pooled != UnitFilter::kAny && Pooled(type) != (f.pooled != 0)) return false;
  if (f.relationRegion != UnitFilter::kAny) {
    const CRegion* region = world.PlayerRegion(f.relationRegion);
    if (region == nullptr || !region->HasRelation(true, owner, f.relationMask)) return false;
  }
  if (f.withStrength && Pooled(type) && !(rec.strength > 0.0f)) return false;
  if (f.unitType != UnitFilter::kAny && rec.typeNumber != f.unitType) return false;
  if (f.branch != UnitFilter::kAny && rec.branch != f.branch) return false;
  if (f.category != UnitFilter::kAny && rec.category != f.category) return false;
  // Units of the viewing region pass without a sight test.
  return viewer == nullptr || owner == viewer->regionNumber || SeenBy(*viewer, unit);
}

float SortKey(const CUnitList& unit) {
  // Category 2 with type 300 gives 131372. A float holds whole numbers exactly up to 16777216, so
  // the keys stay exact for categories below 256.
  constexpr float kCategoryStride = 65536.0f;  // above every type number
  return static_cast<float>(unit.rec.category) * kCategoryStride + static_cast<float>(unit.rec.typeNumber);
}

void Add(std::vector<CUnitList*>& list, CUnitList& unit, bool sorted) {
  if (std::find(list.begin(), list.end(), &unit) != list.end()) return;
  if (!sorted) {
    list.push_back(&unit);
    return;
  }
  // Inserting after equal keys keeps the order found. The binary search needs a list already in
  // key order, so one filled unsorted must not be passed with sorted set.
  const auto at = std::upper_bound(list.begin(), list.end(), SortKey(unit),
                                   [](float key, const CUnitList* other) { return key < SortKey(*other); });
  list.insert(at, &unit);
}

}  // namespace

int FilterUnits(CWorld& world, const UnitFilter& filter, std::vector<CUnitList*>* list) {
  const CRegion* local = world.localRegion;
  const bool fog = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  const CRegion* viewer = filter.sight && fog ? local : nullptr;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  int passed = 0;
  const auto visit = [&](CUnitList& unit) {
    if (!Passes(world, filter, unit, viewer)) return true;
    ++passed;
    if (list != nullptr) Add(*list, unit, filter.sorted);
    return true;
  };
  if (filter.cell) {
    world.ForEachUnitOnHex(*filter.cell, visit);
  } else {
    world.ForEachUnit(visit);
  }
  return passed;
}
