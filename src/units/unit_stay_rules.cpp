#include "units/unit_stay_rules.h"

#include "world/region.h"
#include "world/terrain_type.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr uint32_t kPassageRules = 0x20;          // sharing flag: the branch's knowledge partners let in
constexpr uint32_t kOpenUnownedLand = 0x100;      // sharing flag
constexpr uint32_t kKeepOffUnownedWater = 0x400;  // sharing flag
constexpr uint32_t kWaterTerrain = 0x1;           // terrain flag

// The regions that share their map knowledge with the region for the branch (treaties 13 to 15).
const RegionSet& KnowledgePartners(const RegionState& state, int branch) {
  return branch == 0 ? state.sharingSet13 : branch == 1 ? state.sharingSet14 : state.sharingSet15;
}

}  // namespace

bool RegionLetsUnitsStand(const CRegion& region, int branch, int hexOwner, bool water) {
  if (hexOwner == region.regionNumber || branch == 3) return true;
  const RegionState& own = region.confirmed;
  const uint32_t flags = own.sharingFlags;
  if (hexOwner == 0) return water ? (flags & kKeepOffUnownedWater) == 0 : (flags & kOpenUnownedLand) != 0;
  if (branch < 0 || branch > 2) return false;
  return (flags & kPassageRules) != 0 && KnowledgePartners(own, branch).Has(hexOwner) && !own.markerSet.Has(hexOwner);
}

bool SharesBranchKnowledge(const CRegion& region, int branch, int other) {
  return branch >= 0 && branch <= 2 && KnowledgePartners(region.confirmed, branch).Has(other);
}

bool UnitMayStandOn(CWorld& world, const CUnitList& unit, uint32_t hex) {
  const HexCell* cell = world.map.CellAt(hex);
  const CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (cell == nullptr || owner == nullptr) return false;
  return RegionLetsUnitsStand(*owner, unit.rec.branch, cell->LoadOwner(), IsWaterCell(world, *cell));
}

bool IsWaterCell(const CWorld& world, const HexCell& cell) {
  const uint8_t terrain = cell.TerrainIndex();
  return terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kWaterTerrain) != 0;
}
