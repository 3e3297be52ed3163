#pragma once
// A unit at the end of its engagement step hands stocks to friendly units (its own region's or an
// ally's) on the six neighbouring hexes, in direction order, and then on its own hex, each hex's
// units in chain order. Receivers and their needs are gathered first; what the giver holds is then
// shared in proportion to the needs, all of it when it covers them.
class CUnitList;
class CWorld;

// The cargo hand-out of a unit with cargo: each receiver's need is an eighth of its product
// shortfall plus its supply shortfall, and it gets at most 1.0 of each (4.0 from a giver of a branch
// other than 0). The giver may receive from itself, though not products while it holds more than 60 %
// of its full load of them.
void HandOutCargo(CWorld& world, CUnitList& giver);

// The refuelling hand-out of a refueller type (unless it is itself an idle aircraft): aircraft whose
// type can be refuelled get their product shortfall, the giver keeping back a quarter of its own full
// load when it cannot cover everyone.
void HandOutFuel(CWorld& world, CUnitList& giver);

// Both hand-outs, the cargo first: the upkeep of a free unit's engagement step.
void HandOutStocks(CWorld& world, CUnitList& giver);
