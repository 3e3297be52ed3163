// Agreed deals: a stand-in until deals are built. The full applier does nothing in the immediate
// pass and carries out the offer, read from its text form, in the confirmed pass.
#include "regions/region.h"

void CRegion::ExecuteDeal(CWorld&, bool, uint32_t, int, std::span<const uint8_t>, bool) {}
