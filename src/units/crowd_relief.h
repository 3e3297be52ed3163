#pragma once
// The relief of a hex crowded with one region's units of one category, run on a crowded unit's
// 18-tick clock: the units beyond the hex's room are sent to the least crowded safe neighbours around
// their facings, and a unit that has waited there long is first given up to its owner's care, then
// sent home, and at last disbanded. Simulation thread, under the simulation lock.
#include <cstdint>

class CUnitList;
class CWorld;

// Units of one category a hex holds without crowding; a hex with a base for aircraft holds as many
// again of them.
inline constexpr int kHexRoom = 7;

// The unit flag a unit carries when it found its hex crowded.
inline constexpr uint32_t kFoundCrowded = 0x10000000;

// A typed unit of a category other than 1 and 3 that must draw stocks from its region to go on.
bool OutOfStock(const CUnitList& unit);

// Relieves the hex of `unit` when the unit carries kFoundCrowded: every unit of its owner that it
// counts loses the mark. The relief ends when it disbands a unit; false when that was `unit`.
bool RelieveCrowdedHex(CWorld& world, CUnitList& unit);
