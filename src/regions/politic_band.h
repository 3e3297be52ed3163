#pragma once
// A region's political leaning in three bands, as the screens show it.
class CRegion;

// 0 when the region's "politic" is below -0.4, 2 when above 0.4, else 1.
int GetPoliticBand(const CRegion& region);
