// Stand-ins for the build-knowledge test and the item-entry lookup, until research is built.
#include "regions/region.h"
#include "world/world.h"

// Full form: also false without a build count, or with a required technology not known.
bool CRegion::IsUnitTypeAvailable(const CWorld& world, int typeId) const {
  if (typeId == 0) return true;
  if (typeId < 0 || static_cast<size_t>(typeId) >= world.unitTypes.size()) return false;
  return world.unitTypes[static_cast<size_t>(typeId)].regionSet.Has(regionNumber);
}

// Full form: searches the region's item list; entries carry no kind or index yet.
CResearchList* CRegion::FindItemEntry(CWorld&, int, int) const { return nullptr; }
