#pragma once
// Units in a region's reserve at a base of its own, as a withdrawal leaves them, for the tests that
// bring them out again.
#include <cstdint>

class CUnitList;
class CWorld;

namespace reserve_base {

// A type no unit of the game has, made a base for the ground branch with four slots; its number.
uint16_t MakeBaseType(CWorld& world);

// A base of `type` placed for `region` at `hex` and filed in its schedule.
void AddBase(CWorld& world, int region, uint16_t type, uint32_t hex);

// Takes the unit off the map into its owner's reserve at `hex` (0: a unit without a hex).
void IntoReserve(CWorld& world, CUnitList& unit, uint32_t hex);

// Whether the unit stands in the reserve (confirmed order word 15 bit 0).
bool InReserve(const CUnitList& unit);

}  // namespace reserve_base
