// A region's political status change: a stand-in until the session's status changes are built. It
// changes nothing.
#include "world/region.h"

void CRegion::ChangePoliticalStatus(CWorld&, int, int, int, int, int, int, int) {}
