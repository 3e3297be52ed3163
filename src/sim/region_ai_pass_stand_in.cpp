// The region AI's planners and request serving are not built yet: a pass does nothing, so the AI
// threads run their loop, events and shutdown for real around it.
#include "sim/region_ai_pass.h"

void RegionAiInit(CWorld&, int) {}
void RegionAiRunPass(CWorld&, int) {}
