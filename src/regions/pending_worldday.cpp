// Stand-ins for the daily world passes until they are merged: they change nothing.
#include "regions/world_day_passes.h"

void ServiceLoans(CWorld&) {}
void UpdateWorldMarket(CWorld&) {}
void UpdateWorldTension(CWorld&) {}
int WorldTensionLevel(const CWorld&) { return 0; }
void RunNeutralRegionDay(CWorld&, CRegion&) {}
void UpdateAlliancesAndWars(CWorld&) {}
