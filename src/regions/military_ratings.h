#pragma once
// The two military ratings of a region, refreshed at the end of each day from its strength totals
// and its rating inputs.
class CRegion;
class CWorld;

// Writes the region's first and second military rating.
void UpdateMilitaryRatings(const CWorld& world, CRegion& region);
