/*
 * Decides whether a unit type can be built, first by the type itself, then by the region's limits,
 * then by size and category. RegionMayBuild and SuccessorPreferred call each other along the line
 * of successors, sharing one list of visited types that stops a loop. The answer is worked out
 * afresh on each call, and nothing is stored.
 */
#include "regions/unit_type_buildable.h"

#include <cmath>
#include <vector>

#include "regions/technology_table.h"
#include "world/cheat_switches.h"
#include "world/region.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint8_t kTypeClassBranch3 = 8;

bool NamedTypeInUse(const UnitType& type) { return !type.name.empty() && IsBuildableType(type); }

bool Visited(std::vector<int>& seen, int id) {
  for (const int earlier : seen)
    if (earlier == id) return true;
  seen.push_back(id);
  return false;
}

// The division is done in float, so a speedFigure of 10 counts as 2.5 and not 2.
float SizeOf(const UnitType& type) {
  const bool quarter = (type.typeFlags & unit_type_flags::kFixedScale) != 0 &&
                       (type.category == 0 || type.category == 3 || type.classIndex == kTypeClassBranch3);
  return quarter ? type.speedFigure / 4.0f : static_cast<float>(type.speedFigure);
}

bool RegionMayBuild(CWorld& world, CRegion& region, int typeId, const UnitType& type, const BuildableQuery& query,
                    std::vector<int>& chain);

// A successor the region could build instead makes the type pointless to build.
bool SuccessorPreferred(CWorld& world, CRegion& region, const UnitType& type, const BuildableQuery& query,
                        std::vector<int>& chain) {
  const int next = type.successorType;
  const UnitType* successor = UnitTypeInTable(world, next);
  // A type already on the chain counts as no successor. If A and B name each other, asking for A
  // reaches B, whose successor A is already seen; B then stands or falls by its own conditions,
  // and if it passes, A is refused.
  if (successor == nullptr || Visited(chain, next)) return false;
  if (NamedTypeInUse(*successor) && RegionMayBuild(world, region, next, *successor, query, chain)) return true;
  return !query.wantAvailable &&
         (region.IsItemEntryOpen(world, true, next, item_kind::kUnitType) || region.IsUnitTypeAvailable(world, next));
}

bool RegionMayBuild(CWorld& world, CRegion& region, int typeId, const UnitType& type, const BuildableQuery& query,
                    std::vector<int>& chain) {
  if ((region.worldAvailMask & type.availabilityMask) == 0) return false;
  if (region.IsUnitTypeAvailable(world, typeId) != query.wantAvailable) return false;
  if (!query.wantAvailable && region.IsItemEntryOpen(world, true, typeId, item_kind::kUnitType)) return false;
  for (const uint16_t tech : type.requiredTechs)
    if (!region.HasTech(world, tech) || !region.KnowsPrerequisitesOf(world, tech)) return false;
  // A maxLevelByte of 0 sets no limit. The level is rounded first: with a maximum of 4, a
  // techLevel of 4.4 passes and 4.5 is refused.
  if (type.maxLevelByte != 0 && std::round(region.techLevel) > static_cast<float>(type.maxLevelByte)) return false;
  return !SuccessorPreferred(world, region, type, query, chain);
}

}  // namespace

bool HasTechPrerequisites(CWorld& world, int region, int techId) {
  const CRegion* owner = world.PlayerRegion(region);
  if (owner == nullptr) return false;
  return owner->KnowsPrerequisitesOf(world, techId);
}

bool IsBuildable(CWorld& world, int typeId, const BuildableQuery& query) {
  const UnitType* type = UnitTypeInTable(world, typeId);
  if (type == nullptr || !NamedTypeInUse(*type)) return false;
  // "cheat allunit" asks the type's own conditions only, as the interface's debug switch does.
  if (query.region >= 0 && !query.ignoreRegionLimits && !CheatSwitchOn(world, GameOptions::kCheatAllUnits)) {
    CRegion* region = world.PlayerRegion(query.region);
    // The chain starts with the type asked about, so a successor line leading back to it ends
    // there.
    std::vector<int> chain{typeId};
    if (region == nullptr || !RegionMayBuild(world, *region, typeId, *type, query, chain)) return false;
  }
  if (query.sizeLimit > 0 && SizeOf(*type) < query.sizeLimit) return false;
  // The test against 32 comes first because a wider shift of a 32-bit mask is undefined. A mask of
  // 5 accepts categories 0 and 2.
  return query.categoryMask == 0 || (type->category < 32 && (query.categoryMask >> type->category & 1u) != 0);
}
