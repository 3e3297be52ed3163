// Stand-in until relations, treaties and political effects are merged: no effect.
#include "regions/region.h"

void CRegion::ApplyPoliticalEffects(CWorld&, float, float, float, float, float, float, float) {}
