#pragma once
// The type of a city's structure follows its hex's people and whether it is its region's capital: a
// capital of a region without a parent takes the capital type of its band, any other city the
// largest town type whose threshold its population value reaches.
#include <cstdint>

class CWorld;

// Re-types the city unit of the hex at `position` (confirmed state; takes the units lock). Nothing
// when the hex holds no city unit or the chosen type is not a structure type of the table.
void RetypeCityUnitAt(CWorld& world, uint32_t position);
