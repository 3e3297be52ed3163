#pragma once
// The end-of-day steps of the session and its AI that run between the daily region updates. The
// economy relies on nothing they return. Stand-ins until the session's day driver is built: each
// does nothing.
class CWorld;
class CRegion;

namespace end_of_day {
// At each wake of the clock, before the days due: the regions' daily accumulators start again.
void ResetDailyAccumulators(CWorld& world);
void DecayDailyGrid(CWorld& world);
void CheckDailyEvents(CWorld& world, CRegion& region);
void UpdateDailyGrid(CWorld& world, CRegion& region);
void RunMilitaryAi(CWorld& world);
void CheckElimination(CWorld& world, CRegion& region);
void CheckPoliticalChange(CWorld& world, CRegion& region);
}  // namespace end_of_day
