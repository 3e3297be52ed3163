// The rating of every unit when a game begins or fog of war is turned on: who sees it.
#include "sim/unit_ai_evaluation.h"

#include "units/unit_visibility.h"

void EvaluateUnitForAi(CWorld& world, CUnitList& unit) { UpdateVisibility(world, unit); }
