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

// A placed unit's upkeep: the same replenishment (four times the rate, never strength) on a hex with
// supply (L of at least 1), unless it is fully supplied; its resupply requests are not settled. There
// a type that holds no products, supplies or cargo is fully supplied at once.
void ReplenishPlacedUnit(CWorld& world, CUnitList& unit, int elapsed);
