#pragma once
// The hex of the nearest base of a region for units of a category. Stand-in until the interface's
// search over the region's bases exists: the base hex that the region keeps for the category
// (categories 0 to 2), or 0 when it keeps none.
#include <cstdint>

class CWorld;

uint32_t FindNearestUnitForTask(CWorld& world, int region, int category, uint32_t near);
