// Stand-in until the political effects of relations and war are built: no effect.
#include "regions/region.h"

void CRegion::ApplyPoliticalEffects(CWorld&, float, float, float, float, float, float, float) {}
