// Stand-in until the game-start and map-wide recomputation passes are merged: the support values
// stay as they are, and so does the leading region.
#include "world/world_support.h"

void UpdateWorldSupport(CWorld&) {}
