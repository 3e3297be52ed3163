// The bloc-wide readiness update that a war or its end asks of a region neutral to the blocs. Stand-in:
// it changes nothing; the day's noted lowest and highest neutral "defcon" come from the economy day.
#include "regions/region.h"

void CRegion::UpdateBlocReadiness(CWorld&, int) {}
