// The strike on the opposing bloc leader (command 189): only a region with a strategic force list
// strikes, and no region has one before units carry out orders, so the command changes nothing yet.
#include "regions/region.h"

void CRegion::StrikeOpposingBlocLeader(CWorld&, bool, bool) {}
