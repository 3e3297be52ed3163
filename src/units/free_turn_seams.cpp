#include "units/free_turn_seams.h"

void NotifyHexOwnerAi(CWorld&, CUnitList&, CRegion*, int, uint32_t, bool) {}
uint32_t SeekCarrierOrTanker(CWorld&, CUnitList&, uint32_t base, bool) { return base; }
