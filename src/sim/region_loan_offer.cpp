// Stand-in until the session's offer service is built: the supranational region's offers are made
// and forgotten (the day relies on nothing they return).
#include "regions/neutral_region_offers.h"
#include "world/region.h"

void CRegion::AddLoanFromOffer(CWorld&, bool, int, int, const NeutralOffer&) {}
