#pragma once
// The daily passes over all regions that run between the region updates of the end-of-day order:
// loans, the world market, world tension, the neutral region's day and the alliances.
class CWorld;
class CRegion;

void ServiceLoans(CWorld& world);
void UpdateWorldMarket(CWorld& world);
void UpdateWorldTension(CWorld& world);
// The current world tension level, which regions neutral to the blocs take as their "defcon".
int WorldTensionLevel(const CWorld& world);
void RunNeutralRegionDay(CWorld& world, CRegion& region);
void UpdateAlliancesAndWars(CWorld& world);
