#pragma once
// The AI's rating of single units, run for every unit when the fog-of-war setting changes and at
// game start.
class CUnitList;
class CWorld;

void SetUnitAiCountdown(CWorld& world, CUnitList& unit);
void EvaluateUnitForAi(CWorld& world, CUnitList& unit);
