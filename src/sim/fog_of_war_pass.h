#pragma once
// The fog-of-war pass that prepares a game before its clock runs: the local region's sight of its
// own hexes, and every unit rated for the AI.
class CWorld;

// With fog of war on: the local region's sight of its own hexes, then every unit rated for the AI.
void EvaluateAllUnitsForAi(CWorld& world);

// With fog of war on: the sight grid afresh, the local region seeing its own hexes as far as their
// sight class reaches (a saved game carries no grid: it is this machine's view). Off: no grid.
void SeedSightGrid(CWorld& world);
