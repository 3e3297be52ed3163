/*
 * Edits the sample's city type into a base, then looks through the units for one to build at.
 */
#include "support/sample_depots.h"

#include "units/base_rules.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace sample_depots {

namespace {
constexpr uint32_t kBaseType = 0x10;  // second type flag
}  // namespace

uint32_t ReadyGroundBase(CWorld& world, int region) {
  if (world.unitTypes.size() <= kCityType) return 0;
  UnitType& city = world.unitTypes[kCityType];
  city.typeFlags2 |= kBaseType;
  city.byte13 = kRoom;
  uint32_t found = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != region || unit.rec.typeNumber != kCityType || !ServesAsBase(unit) ||
        !ServesBranch(*unit.type, 0))
      return true;
    // Owning the city is not enough: the hex under it has to belong to the region too.
    const HexCell* hex = world.map.CellAt(unit.Position());
    if (hex == nullptr || hex->LoadOwner() != region) return true;
    found = unit.Position();
    // Returning false ends the scan at the first match.
    return false;
  });
  return found;
}

}  // namespace sample_depots
