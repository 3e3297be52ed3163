#pragma once
// The military part of the end of the day: every active region's military ratings, then, region by
// region, a day of building its units under construction (docs/units.md "Unit production")
// and the strength totals of its forces, which the next day's ratings read; last the day's count of
// every region's units in service.
class CRegion;
class CWorld;

// The whole military day, for player slots 1..N (simulation thread, under the simulation lock).
void RunMilitaryDay(CWorld& world);

// One region's building day: every unit of its lists of units under construction that has strength.
void RunUnitProduction(CWorld& world, CRegion& region);
// The rate at which the region builds today: its production factor, raised when its production
// count is above 2.
float UnitProductionRate(const CWorld& world, const CRegion& region);
