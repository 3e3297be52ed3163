// Stand-ins until the AI rates units: no countdown is set and no unit is rated.
#include "sim/unit_ai_evaluation.h"

void SetUnitAiCountdown(CWorld&, CUnitList&) {}

void EvaluateUnitForAi(CWorld&, CUnitList&) {}
