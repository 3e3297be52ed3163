/*
 * Looks up a region's two-bit ranks of a theatre and of one of its areas, by their numbers or from
 * the hex at a position, and leaves ranks at 0 when the numbers fall outside the world's tables.
 */
#include "sim/ai_hex_ranks.h"

#include "world/packed_two_bits.h"
#include "world/world.h"

namespace {

constexpr int kHighPair = 1;

}  // namespace

HexRanks RanksOfZone(const CWorld& world, int continent, int area, int region) {
  HexRanks ranks;
  ranks.continent = continent;
  ranks.area = area;
  const size_t theatre = static_cast<size_t>(continent);
  if (continent >= 0 && theatre < world.theatres.size()) {
    ranks.continentRank = GetPackedTwoBitB(world.theatres[theatre], region, 0);
    ranks.continentHigh = GetPackedTwoBitB(world.theatres[theatre], region, kHighPair);
  }
  // An area past the last one would land among the next theatre's records, so the area is
  // range-tested as well as the index.
  const size_t index = theatre * kAreasPerTheatre + static_cast<size_t>(area);
  if (continent >= 0 && area >= 0 && area < static_cast<int>(kAreasPerTheatre) && index < world.theatreAreas.size()) {
    ranks.areaRank = GetPackedTwoBitA(world.theatreAreas[index], region, 0);
    ranks.areaHigh = GetPackedTwoBitA(world.theatreAreas[index], region, kHighPair);
  }
  return ranks;
}

HexRanks RanksAt(const CWorld& world, uint32_t position, int region) {
  const HexCell* cell = world.map.CellAt(position);
  if (cell == nullptr) return HexRanks{};
  return RanksOfZone(world, cell->TheatreIndex(), cell->theatreArea, region);
}
