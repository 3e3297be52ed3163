// The end-of-day defeat check. Stand-in until the session's daily checks are built: only a forced
// check acts, defeating the region at once with its hexes, units and terms as a defeat has them.
#include "world/region.h"

void CRegion::CheckElimination(CWorld& world, int force, int winOutcome, int lossOutcome) {
  if (force == 0 || !IsActive(false)) return;
  StoreStatus(region_status::kEliminated);
  ReassignHexesOnDefeat(world);
  UpdateSchedulesAfterChange(world, 0);
  ApplyDefeatTerms(world, winOutcome, lossOutcome);
}
