#include "units/free_turn_seams.h"

void CheckNextHexContact(CWorld&, CUnitList&) {}
void NotifyHexOwnerAi(CWorld&, CUnitList&, CRegion*, int, uint32_t, bool) {}
