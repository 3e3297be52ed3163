// The base hex of a unit category: where the region's new units of that category gather. The
// stored base hex (command 184) serves while the region owns it and a suitable facility of the
// region stands on it; otherwise the suitable facility nearest to the capital serves, and for
// category 0 the capital itself when there is none.
//
// The search only reads: it leaves a stored base hex that no longer serves as it is instead of
// clearing it. Offer evaluations ask for base hexes on one machine only (an answer at news delivery,
// the AI), and a confirmed field changed there would set the machines apart; the stored hex is
// checked again at every call, so keeping it changes no answer until a facility stands there again.
#include "units/base_rules.h"
#include "world/cell_position.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kBaseCategories = 3;
constexpr int kFacilityList = 4;                             // the schedule list of the region's facilities
constexpr uint32_t kInTransit = 0x20;                        // main flag: carried away from its hex

// A live facility of the region that bases units of the category: placed, not dead, typed, not held
// back, not carried, not in transit; a manpower type open to every people (type byte 161 is 0) whose
// kind is the category's.
bool ServesAsBase(const CUnitList& unit, int region, int category) {
  const uint32_t flags = unit.rec.flags;
  if (unit.rec.owner != region || !unit.IsStructure() || !unit.IsLive() || unit.type == nullptr ||
      (flags & (unit_flags::kHeldBack | unit_flags::kCarried | kInTransit)) != 0)
    return false;
  const UnitType& type = *unit.type;
  if ((type.typeFlags2 & unit_type_flags2::kManpowerType) == 0 || type.hexKindByte != 0) return false;
  return BranchServedBy(type) == category;
}

}  // namespace

uint32_t CRegion::FindBaseHex(CWorld& world, int category) {
  if (category < 0 || category >= kBaseCategories) return kNoPosition;
  const int region = regionNumber;
  const uint32_t stored = confirmed.baseHexes[category];
  if (const std::optional<uint32_t> cell = stored != kNoPosition ? world.map.CellIndexOf(stored) : std::nullopt;
      cell && world.map.Cell(*cell)->LoadOwner() == region) {
    bool served = false;
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      served = ServesAsBase(unit, region, category);
      return !served;
    });
    if (served) return stored;
  }

  const uint32_t capital = PackHexPosition(confirmed.capitalX, confirmed.capitalY);
  uint32_t nearest = kNoPosition;
  uint32_t nearestSteps = UINT32_MAX;
  if (UnitScheduleList* facilities = world.schedules.List(0, region, kFacilityList)) {
    for (uint32_t index = 1; index < facilities->Count(); ++index) {
      const UnitScheduleEntry* entry = facilities->Entry(index);
      if (entry == nullptr || entry->unit == nullptr || !ServesAsBase(*entry->unit, region, category)) continue;
      const uint32_t position = entry->unit->Position();
      // Without a capital every facility is as near: the first in the list serves.
      const uint32_t steps = capital != kNoPosition ? HexStepDistance(world.map, capital, position) : 0;
      if (position != kNoPosition && (nearest == kNoPosition || steps < nearestSteps)) {
        nearest = position;
        nearestSteps = steps;
      }
    }
  }
  if (nearest != kNoPosition) return nearest;
  return category == 0 ? capital : kNoPosition;
}
