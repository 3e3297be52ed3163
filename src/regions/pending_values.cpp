// Stand-in until the region values are merged: a technology's cost, a unit
// type's base value.
#include "regions/region.h"
#include "world/world.h"

float CRegion::GetItemValue(const CWorld &world, int kind, int index) const {
  if (index <= 0)
    return 0.0f;
  const size_t at = static_cast<size_t>(index);
  if (kind == 1 && at < world.techs.size())
    return world.techs[at].cost;
  if (kind == 2 && at < world.unitTypes.size())
    return world.unitTypes[at].baseValue;
  return 0.0f;
}
