// Stand-in until the daily region economy's readiness pass is merged: the bloc-wide readiness update
// that a war or its end asks of a region neutral to the blocs changes nothing yet.
#include "regions/region.h"

void CRegion::UpdateBlocReadiness(CWorld&, int) {}
