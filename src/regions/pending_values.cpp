// Stand-in until the region values and small services are merged.
#include "regions/region.h"

bool CRegion::IsNeutralToBlocs() const { return (regionFlags & region_flags::kNeutralToBlocs) != 0; }
