// What a region knows of the technology table and which unit types it may build.
#include <algorithm>
#include <vector>

#include "regions/technology_table.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

// Gives true as well when TechInPlay yields no record, so an id outside play never blocks a caller
// that asks for all its requirements.
bool CRegion::HasTech(const CWorld& world, int techId) const {
  const TechRecord* tech = TechInPlay(world, techId);
  return tech == nullptr || tech->knownBy.Has(regionNumber);
}

// Checks the whole chain below techId, but not whether techId itself is known. An id outside the
// table has nothing to check and gives true.
bool CRegion::KnowsPrerequisitesOf(const CWorld& world, int techId) const {
  // An explicit stack: prerequisite chains of a damaged table may loop or run deep.
  std::vector<int> pending{techId};
  std::vector<int> seen;
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    const TechRecord* tech = TechInTable(world, id);
    if (tech == nullptr || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    for (const int16_t prerequisite : tech->prerequisites) {
      if (TechInTable(world, prerequisite) == nullptr) continue;
      if (!HasTech(world, prerequisite)) return false;
      // A known prerequisite is still looked into, because one of its own prerequisites may be
      // unknown.
      pending.push_back(prerequisite);
    }
  }
  return true;
}

// Marks techId and everything it builds on. The bit is added before the prerequisites are pushed,
// so a loop meets a known technology and stops; a technology known beforehand ends its branch in
// the same way.
void CRegion::MarkTechKnown(CWorld& world, int techId) {
  // An explicit stack: prerequisite chains of a damaged table may loop or run deep.
  std::vector<int> pending{techId};
  const size_t count = TechTableCount(world);
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    if (id <= 0 || static_cast<size_t>(id) >= count) continue;
    TechRecord& tech = world.techs[static_cast<size_t>(id)];
    if (tech.knownBy.Has(regionNumber)) continue;
    tech.knownBy.Add(regionNumber);
    for (const int16_t prerequisite : tech.prerequisites) pending.push_back(prerequisite);
  }
}

// Zero entries in requiredTechs need no test here, since MarkTechKnown drops ids outside 1 to
// count - 1.
void CRegion::MarkPrerequisiteTechs(CWorld& world) {
  for (const UnitType& type : world.unitTypes) {
    if (!IsBuildableType(type) || !type.regionSet.Has(regionNumber)) continue;
    for (const uint16_t tech : type.requiredTechs) MarkTechKnown(world, tech);
  }
}

// Type 0 is available to everyone, while a type of strength 0 is available to nobody. Otherwise
// the region needs every required technology and its own bit in the type's regionSet.
bool CRegion::IsUnitTypeAvailable(const CWorld& world, int typeId) const {
  if (typeId == 0) return true;
  const UnitType* type = UnitTypeInTable(world, typeId);
  if (type == nullptr || type->strength == 0) return false;
  for (const uint16_t tech : type->requiredTechs)
    if (!HasTech(world, tech)) return false;
  return type->regionSet.Has(regionNumber);
}

// An item without a prerequisite record cannot start, but one whose record is empty can.
bool CRegion::CanStartItem(const CWorld& world, int kind, int index) const {
  const std::optional<ItemPrerequisites> prerequisites = PrerequisitesOfItem(world, kind, index);
  if (!prerequisites) return false;
  return std::all_of(prerequisites->begin(), prerequisites->end(), [&](int tech) { return HasTech(world, tech); });
}

// Follows prerequisites down from techA, direct or indirect. If 5 needs 3 and 3 needs 2, then (5,
// 2) is true and (2, 5) false. Equal ids give true only when a loop leads back.
bool CRegion::IsTechPrerequisiteOf(const CWorld& world, int techA, int techB) const {
  const size_t count = TechTableCount(world);
  if (techB <= 0 || static_cast<size_t>(techB) >= count) return false;
  // Each technology is looked into once, so a loop of prerequisites ends the search.
  std::vector<bool> visited(count);
  std::vector<int> pending{techA};
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    if (id <= 0 || static_cast<size_t>(id) >= count || visited[static_cast<size_t>(id)]) continue;
    visited[static_cast<size_t>(id)] = true;
    for (const int16_t prerequisite : world.techs[static_cast<size_t>(id)].prerequisites) {
      if (prerequisite == techB) return true;
      pending.push_back(prerequisite);
    }
  }
  return false;
}
