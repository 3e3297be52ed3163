// What a region knows of the technology table.
#include <algorithm>
#include <vector>

#include "regions/region.h"
#include "world/world.h"

bool CRegion::HasTech(const CWorld& world, int techId) const {
  const size_t count = std::min<size_t>(world.gameState.techCount, world.techs.size());
  if (techId <= 0 || static_cast<size_t>(techId) >= count) return true;
  const TechRecord& tech = world.techs[static_cast<size_t>(techId)];
  return tech.category == 0 || tech.knownBy.Has(regionNumber);
}

namespace {

constexpr uint32_t kTypeDisabledFlag2 = 0x01000000;  // type record byte 151, bit 0

}  // namespace

void CRegion::MarkTechKnown(CWorld& world, int techId) {
  // An explicit stack: prerequisite chains of a damaged table may loop or run deep.
  std::vector<int> pending{techId};
  const size_t count = std::min<size_t>(world.gameState.techCount, world.techs.size());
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

void CRegion::MarkPrerequisiteTechs(CWorld& world) {
  for (const UnitType& type : world.unitTypes) {
    if (type.strength == 0 || (type.typeFlags2 & kTypeDisabledFlag2) != 0 ||
        (type.typeFlags & unit_type_flags::kStructure) != 0 || !type.regionSet.Has(regionNumber))
      continue;
    for (const uint16_t tech : type.requiredTechs) MarkTechKnown(world, tech);
  }
}
