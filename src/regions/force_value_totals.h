#pragma once
// The two strength totals a region's military ratings rest on, summed at the end of each day after
// its units under construction have had their day: the worth of its units on the map and of its
// reserve (docs/units.md "Strength totals").
class CRegion;
class CWorld;

// Writes the region's strength totals: its units on the map (every kind), then its reserve (every
// kind but the placed facilities), each unit valued by the value model at its strength, a unit on
// a forced boarding counted at 0.35 of its value.
void SumForceValues(CWorld& world, CRegion& region);
