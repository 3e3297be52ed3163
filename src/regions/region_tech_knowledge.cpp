// What a region knows of the technology table.
#include <algorithm>

#include "regions/region.h"
#include "world/world.h"

bool CRegion::HasTech(const CWorld& world, int techId) const {
  const size_t count = std::min<size_t>(world.gameState.techCount, world.techs.size());
  if (techId <= 0 || static_cast<size_t>(techId) >= count) return true;
  const TechRecord& tech = world.techs[static_cast<size_t>(techId)];
  return tech.category == 0 || tech.knownBy.Has(regionNumber);
}
