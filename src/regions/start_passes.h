#pragma once
// The map-wide passes that prepare a game before its clock runs: the coverage flood from the
// regions' facilities and the placement of the starting population on the hexes it covers (the
// fog-of-war pass over every unit follows them: sim/fog_of_war_pass.h).
class CWorld;

// Floods coverage from every active region's facilities and leaves in each hex's coverage byte the
// best value any flood reached (at most 255). `cityStructuresOnly` (1) counts only city structures
// and floods in mode 0; 0 counts every structure and floods in mode 15.
void InitRegionsForStart(CWorld& world, int cityStructuresOnly);

// Spreads each region's starting population still to place over its covered hexes, weighted by the
// square of their coverage.
void PlaceStartingPopulation(CWorld& world);
