#pragma once
// The day's ageing of the theatre areas' flags: in each area, a region's flag byte whose high half
// is set keeps its low bits and takes bits 4-5 up to 6-7.
class CWorld;

void AgeTheatreFlags(CWorld& world);
