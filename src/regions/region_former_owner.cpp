// The former owner of an occupied hex rises there: on a city held by no more than one of the
// occupier's units, or on a hex with a city facility and no units, the former owner, still at war
// with the occupier, gets a unit of its own. Confirmed only; no counter step of its own.
#include <mutex>

#include "regions/hex_commands.h"
#include "units/deploy_new_units.h"
#include "world/cell_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr int kCityRiseEvent = 281;
constexpr int kCityRiseFanOut = 284;
constexpr int kGarrisonRiseEvent = 285;
constexpr int kGarrisonRiseFanOut = 286;
constexpr int kFacilityRiseEvent = 288;
constexpr int kFacilityRiseFanOut = 289;
constexpr int kRisingType = 353;
constexpr int kRisingAgainstGarrisonType = 354;
constexpr uint8_t kFacilityCategory = 6;
constexpr uint8_t kFieldCategories = 4;  // categories 0..3 stand on a hex as units

bool IsFieldUnit(const CUnitList& unit) {
  return !unit.IsStructure() && (unit.rec.flags & unit_flags::kDead) == 0 && unit.rec.category < kFieldCategories;
}

// The only field unit of the hex, when there is exactly one.
CUnitList* OnlyFieldUnit(CWorld& world, uint32_t cell) {
  CUnitList* found = nullptr;
  int count = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (IsFieldUnit(unit)) {
      found = &unit;
      ++count;
    }
    return count < 2;
  });
  return count == 1 ? found : nullptr;
}

CUnitList* CityFacility(CWorld& world, uint32_t cell) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsStructure() || !unit.IsLive() || unit.rec.category != kFacilityCategory) return true;
    found = &unit;
    return false;
  });
  return found;
}

void FanOut(CWorld& world, CRegion& actor, int id, uint32_t p1, uint32_t p2, uint32_t p3) {
  actor.RaiseEventForAll(world, id, id, id, id, nullptr, p1, p2, p3, 0, 0);
}

}  // namespace

void CRegion::SpawnFormerOwnerUnit(CWorld& world, bool confirmed, uint32_t hex, int former) {
  if (!confirmed) return;
  const std::optional<uint32_t> cell = CommandHexCell(world, hex);
  const HexCell* target = cell ? world.map.Cell(*cell) : nullptr;
  if (target == nullptr || target->LoadOwner() != regionNumber || target->secondRegion != former ||
      former == regionNumber)
    return;
  if (!RegionIsActive(world.PlayerRegion(former), false) || GetRelationClass(true, former) != relation_class::kAtWar)
    return;

  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const uint32_t position = CellPosition(world.map, *cell);
  const int32_t units = FindHexUnits(world, *cell, HexUnitQuery{});
  if ((target->cellFlags & hex_cell_flags::kCity) != 0) {
    if (units == 0) {
      RaiseEvent(world, regionNumber, kCityRiseEvent, nullptr, static_cast<uint32_t>(former), position, 0, 0, 0, false);
      FanOut(world, *this, kCityRiseFanOut, static_cast<uint32_t>(former), regionNumber, position);
      DeployNewUnits(world, former, kRisingType, 1, position);
      return;
    }
    CUnitList* garrison = units == 1 ? OnlyFieldUnit(world, *cell) : nullptr;
    if (garrison == nullptr || !garrison->IsLive() || garrison->rec.owner != regionNumber ||
        garrison->Position() != position || (garrison->rec.flags & unit_flags::kCarried) != 0)
      return;
    RaiseEvent(world, regionNumber, kGarrisonRiseEvent, nullptr, static_cast<uint32_t>(garrison->rec.strength),
               position, 0, 0, 0, false);
    FanOut(world, *this, kGarrisonRiseFanOut, regionNumber, garrison->rec.id, position);
    DeployNewUnits(world, former, kRisingAgainstGarrisonType, 1, position);
    return;
  }
  const CUnitList* facility = units == 0 ? CityFacility(world, *cell) : nullptr;
  if (facility == nullptr) return;
  RaiseEvent(world, regionNumber, kFacilityRiseEvent, nullptr, facility->rec.typeNumber, position, 0, 0, 0, false);
  FanOut(world, *this, kFacilityRiseFanOut, static_cast<uint32_t>(former), regionNumber, position);
  DeployNewUnits(world, former, kRisingAgainstGarrisonType, 1, position);
}
