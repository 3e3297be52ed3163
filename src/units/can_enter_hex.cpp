// Stand-in until movement and access rules are built: every neighbour on the map costs one step,
// whatever its terrain, owner or the mode.
#include "units/can_enter_hex.h"

#include "world/world.h"

int CanEnterHex(CWorld& world, uint32_t position, int direction, int, bool, const RegionSet&, int) {
  return world.map.Neighbour(position, direction) != 0 ? 1 : 0;
}
