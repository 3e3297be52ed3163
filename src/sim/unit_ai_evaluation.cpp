// The rating of every unit when a game begins or fog of war is turned on: who sees it. The threat
// clock and painting wait for a weapon table (types have no weapons yet), so no countdown is set.
#include "sim/unit_ai_evaluation.h"

#include "units/unit_visibility.h"

void SetUnitAiCountdown(CWorld&, CUnitList&) {}

void EvaluateUnitForAi(CWorld& world, CUnitList& unit) { UpdateVisibility(world, unit); }
