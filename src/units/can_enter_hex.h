#pragma once
// The movement and access test of a step from a hex into its neighbour.
#include <cstdint>

#include "regions/region_set.h"

class CWorld;

// The integer cost of entering the neighbour of `position` in `direction` (0..5) in movement mode
// `mode` (0, 15 or 10; `naval` for mode 10) for a region whose passage set is `regions`; 0 means no
// entry.
int CanEnterHex(CWorld& world, uint32_t position, int direction, int mode, bool naval, const RegionSet& regions,
                int flag);
