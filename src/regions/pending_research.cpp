// Stand-in until research and build items are merged: a type in the table that this region's bit
// allows.
#include "world/world.h"

bool CRegion::IsUnitTypeAvailable(const CWorld& world, int typeId) const {
  if (typeId == 0) return true;
  if (typeId < 0 || static_cast<size_t>(typeId) >= world.unitTypes.size()) return false;
  return world.unitTypes[static_cast<size_t>(typeId)].regionSet.Has(regionNumber);
}
