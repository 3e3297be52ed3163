// Stand-ins until the region status transactions are built: the defeat terms end nothing (result
// 0), no hex is dealt out, and the units of the region stay as they are.
#include "regions/region.h"

uint32_t CRegion::ApplyDefeatTerms(CWorld&, int, int) { return 0; }

void CRegion::ReassignHexesOnDefeat(CWorld&, int) {}

void CRegion::UpdateSchedulesAfterChange(CWorld&, int) {}
