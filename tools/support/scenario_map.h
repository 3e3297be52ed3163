#pragma once
// The sample scenario's map, built in a world: land round each region's capital shaped by value
// noise, a few neutral islands, terrain kinds, owners (as scenario region ids), theatres and their
// areas, each hex's value code and resource levels, the cities' place names and the roads from each
// capital to its region's other cities. Everything is computed from fixed numbers, so every run
// builds the same map.
#include <cstdint>
#include <initializer_list>

#include "support/scenario_layout.h"

class CWorld;

namespace scenario {

void BuildScenarioMap(CWorld& world);

// Hex distance between two spots, the short way round on the wrapping map.
int HexDistance(HexSpot a, HexSpot b);

// The position word of a spot: column in the low, row in the high 16 bits.
uint32_t PositionOf(HexSpot spot);
HexSpot SpotOf(uint32_t position);

// The water hex nearest to `from` (the lowest cell index among equals).
HexSpot NearestWater(const CWorld& world, HexSpot from);

// The first neighbour of `from`, trying directions from `firstDirection` round, that is land held by
// the same owner; `from` itself when there is none.
HexSpot LandNeighbour(const CWorld& world, HexSpot from, int firstDirection);

// The shore by the water nearest `from`: the first neighbour of that water in direction order that is
// land of `from`'s owner, not a city's hex nor one of `besides`; `from` itself when there is none.
HexSpot CoastalNeighbour(const CWorld& world, HexSpot from, std::initializer_list<HexSpot> besides);

bool IsWater(const CWorld& world, HexSpot spot);

}  // namespace scenario
