#pragma once
// The AI's rating of single units, run for every unit when the fog-of-war setting changes and at
// game start.
class CUnitList;
class CWorld;

// Who sees the unit under fog of war (its spotted set), as its daily look around works it out.
void EvaluateUnitForAi(CWorld& world, CUnitList& unit);
