/*
 * Holds one empty function, so its arguments are never read.
 */
#include "units/free_turn_seams.h"

void NotifyHexOwnerAi(CWorld&, CUnitList&, CRegion*, int, uint32_t, bool) {}
