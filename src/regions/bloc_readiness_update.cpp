// The bloc-wide readiness update that a war or its end asks of a region neutral to the blocs: the
// world tension is recomputed at once with the region's "defcon" as the level, as the end of day
// recomputes it with none. It reads and writes the game state's tension bytes, confirmed state
// changed only on the confirmed pass, alike on every machine.
#include "regions/world_tension.h"
#include "world/region.h"

void CRegion::UpdateBlocReadiness(CWorld& world, int defcon) { UpdateWorldTension(world, defcon); }
