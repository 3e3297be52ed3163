#pragma once
// A region's ranks of the continent (theatre) and area of a hex: the two-bit values of the theatre's
// and the theatre area's byte of the region (world/packed_two_bits.h). The first value of each is the
// rank the AI's serving compares; the planner sums both pairs of both records into a hex's weight.
#include <cstdint>

class CWorld;

struct HexRanks {
  int continent = -1;
  int area = -1;
  int continentRank = 0;  // the first (low) pair of the theatre's byte
  int areaRank = 0;       // the first (low) pair of the area's byte
  int continentHigh = 0;  // the second (high) pair
  int areaHigh = 0;
  // The planner's sums: s of the low pairs, s2 of the high pairs (each 0..6).
  int LowSum() const { return continentRank + areaRank; }
  int HighSum() const { return continentHigh + areaHigh; }
};

// The ranks at a hex position; all 0 (continent and area -1) for a hex off the map.
HexRanks RanksAt(const CWorld& world, uint32_t position, int region);
// The ranks of one theatre (0..31) and theatre area (0..63), whatever hex.
HexRanks RanksOfZone(const CWorld& world, int continent, int area, int region);
