#pragma once
// A free unit short of strength or stocks draws them from its owner's product stores (row 3 the
// products, row 10 the supplies, the strength and the cargo), at a rate set by the supply value of
// its hex, its readiness and the ticks since its last turn; a depot for its branch on the hex
// quadruples the rate. What the stores cannot cover is not delivered in that turn; every amount is
// booked as asked, and what was taken as used. Then the resupply requests that are met end.
class CUnitList;
class CWorld;

void ReplenishFromRegion(CWorld& world, CUnitList& unit, int elapsed);

// An undeployed unit's resupply: the free unit's replenishment at twice the rate, no cargo.
void ReplenishUndeployedUnit(CWorld& world, CUnitList& unit, int elapsed);
