#pragma once
// The map-wide passes that prepare a game before its clock runs: the coverage flood from the
// regions' facilities, the placement of the starting population on the hexes it covers, and the
// fog-of-war pass over every unit.
class CWorld;

// Floods coverage from every active region's facilities and leaves in each hex's coverage byte the
// best value any flood reached (at most 255). `cityStructuresOnly` (1) counts only city structures
// and floods in mode 0; 0 counts every structure and floods in mode 15.
void InitRegionsForStart(CWorld& world, int cityStructuresOnly);

// Spreads each region's starting population still to place over its covered hexes, weighted by the
// square of their coverage.
void PlaceStartingPopulation(CWorld& world);

// With fog of war on: the local region's sight of its own hexes, then every unit rated for the AI.
void EvaluateAllUnitsForAi(CWorld& world);

// With fog of war on: the sight grid afresh, the local region seeing its own hexes as far as their
// sight class reaches (a saved game carries no grid: it is this machine's view). Off: no grid.
void SeedSightGrid(CWorld& world);
