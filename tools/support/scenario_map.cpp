/*
 * Builds the sample world's hex map from the region plans and answers questions about the finished
 * map, such as the distance between hexes or a shore hex to build on. Land grows outward from each
 * capital to a coast roughened by noise, then a second pass derives coastal water, theatres,
 * values and resources from that terrain. The noise uses fixed seeds, so the same plans give the
 * same land on each run. The searches read terrain and owners from the world, so they need a map
 * that is already laid.
 */
#include "support/scenario_map.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "units/hex_link_lines.h"
#include "world/world.h"

namespace scenario {

namespace {

constexpr int kWidth = static_cast<int>(kMapWidth);
constexpr int kHeight = static_cast<int>(kMapHeight);
// Must divide the map width: 64 / 4 gives 16 whole lattice columns, which lets the noise join up
// at the seam.
constexpr int kNoiseStep = 4;
constexpr int kSmallestCoastRadius = 5;
constexpr int kCoastRadiusSpread = 4;

// Value codes of a hex (low bits 00: the value is the code itself).
constexpr uint16_t kCityValue = 800;
// Indexed by terrain number, so the order must follow the terrain constants: plains 200, forest
// 120, hills 100, mountains 40, marsh 60.
constexpr uint16_t kTerrainValue[terrain::kCount] = {0, 0, 200, 120, 100, 40, 60};
// Resource levels (0..3) in the high half of the value entry, two bits per product.
constexpr int kGrain = 0;
constexpr int kTimber = 1;
constexpr int kOre = 2;
constexpr int kOil = 3;

// Scrambles the bits so that neighbouring lattice points get unrelated values. Each step can be
// undone, so two different inputs never give the same result.
uint32_t Mix(uint32_t h) {
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// A lattice value in [0, 1), wrapping with the map's columns.
float Lattice(int x, int y, uint32_t seed) {
  const uint32_t columns = kWidth / kNoiseStep;
  // The second remainder keeps a negative x in range. Noise asks for x = 16 at the map's eastern
  // edge, and that wraps to lattice column 0.
  const uint32_t wrapped =
      static_cast<uint32_t>((x % static_cast<int>(columns) + static_cast<int>(columns)) % static_cast<int>(columns));
  const uint32_t h = Mix(wrapped * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du);
  return static_cast<float>(h & 0xFFFF) / 65536.0f;
}

// Smooth value noise in [0, 1): the lattice every kNoiseStep hexes, blended in between.
float Noise(int column, int row, uint32_t seed) {
  const int gx = column / kNoiseStep;
  const int gy = row / kNoiseStep;
  const float fx = static_cast<float>(column % kNoiseStep) / kNoiseStep;
  const float fy = static_cast<float>(row % kNoiseStep) / kNoiseStep;
  // Blends along the columns first, then between the two rows. Column 5 has gx = 1 and fx = 0.25,
  // so it takes three quarters of lattice column 1 and one quarter of column 2.
  const float top = Lattice(gx, gy, seed) * (1 - fx) + Lattice(gx + 1, gy, seed) * fx;
  const float bottom = Lattice(gx, gy + 1, seed) * (1 - fx) + Lattice(gx + 1, gy + 1, seed) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Cube coordinates of an odd-column-lowered hex grid.
struct Cube {
  int x, y, z;
};
Cube CubeOf(int column, int row) {
  // Each pair of columns shifts z by one row. Taking off the odd bit first keeps the division
  // exact for the negative columns HexDistance passes in. Column 3, row 5 gives x = 3, z = 4, y =
  // -7, and the three sum to 0.
  const int z = row - (column - (column & 1)) / 2;
  return {column, -column - z, z};
}

struct Nearest {
  int plan = -1;  // index into RegionPlans(), -1 for none
  int distance = std::numeric_limits<int>::max();
};

Nearest NearestCapital(HexSpot spot) {
  Nearest nearest;
  const auto plans = RegionPlans();
  for (size_t i = 0; i < plans.size(); ++i) {
    const int distance = HexDistance(spot, plans[i].capital.spot);
    // Strictly nearer, so a hex equally far from two capitals goes to the region listed first.
    if (distance < nearest.distance) nearest = {static_cast<int>(i), distance};
  }
  return nearest;
}

// Capitals count as cities here, and radius 0 asks whether the hex is itself a city.
bool NearCity(HexSpot spot, int radius) {
  for (const RegionPlan& plan : RegionPlans()) {
    if (HexDistance(spot, plan.capital.spot) <= radius) return true;
    for (const CityPlan& city : plan.cities)
      if (HexDistance(spot, city.spot) <= radius) return true;
  }
  return false;
}

bool NearIsland(HexSpot spot) {
  return std::any_of(NeutralIslands().begin(), NeutralIslands().end(),
                     [&](HexSpot island) { return HexDistance(spot, island) <= 1; });
}

uint8_t LandTerrain(HexSpot spot, int capitalDistance) {
  // Cities, capitals and the ring around each capital stay plains whatever the noise says.
  if (NearCity(spot, 0) || capitalDistance < 2) return terrain::kPlains;
  const float relief = Noise(spot.column, spot.row, 2);
  const float cover = Noise(spot.column, spot.row, 3);
  // Relief is tested before cover, so high ground wins: relief 0.65 with cover 0.7 gives hills,
  // not forest.
  if (relief > 0.72f) return terrain::kMountains;
  if (relief > 0.6f) return terrain::kHills;
  if (cover > 0.62f) return terrain::kForest;
  if (cover < 0.18f) return terrain::kMarsh;
  return terrain::kPlains;
}

uint32_t ResourceLevels(uint8_t kind) {
  // Two bits per product, so a level above 3 would spill into the next product. Forest gives 2 <<
  // 2 | 1 = 9: timber 2, grain 1.
  auto level = [](int product, uint32_t value) { return value << (2 * product); };
  switch (kind) {
    case terrain::kPlains:
      return level(kGrain, 2);
    case terrain::kForest:
      return level(kTimber, 2) | level(kGrain, 1);
    case terrain::kHills:
      return level(kOre, 1) | level(kGrain, 1);
    case terrain::kMountains:
      return level(kOre, 3);
    case terrain::kMarsh:
      return level(kOil, 2);
    default:
      return 0;
  }
}

// Pass 1: land, owners, terrain of land. Owner bytes hold scenario region ids (all below 100).
void LayLand(CWorld& world) {
  const auto plans = RegionPlans();
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      const HexSpot spot{static_cast<int16_t>(column), static_cast<int16_t>(row)};
      HexCell& cell = *world.map.Cell(static_cast<uint32_t>(row * kWidth + column));
      const Nearest nearest = NearestCapital(spot);
      // The cast drops the fraction, so the radius runs from 5 to 8; noise of 0.6 gives 5 + 2 = 7.
      const int coast = kSmallestCoastRadius + static_cast<int>(Noise(column, row, 1) * kCoastRadiusSpread);
      // The city test keeps a city and its ring on land even where the coast radius falls short of
      // them.
      const bool regionLand = nearest.distance <= coast || NearCity(spot, 1);
      if (regionLand) {
        cell.owner = static_cast<uint8_t>(plans[static_cast<size_t>(nearest.plan)].id);
        cell.terrain = LandTerrain(spot, nearest.distance);
      } else if (NearIsland(spot)) {
        cell.terrain = HexDistance(spot, NeutralIslands()[0]) == 0 ? terrain::kHills : terrain::kForest;
      } else {
        cell.terrain = terrain::kDeepSea;
      }
    }
  }
}

const HexCell* CellOf(const CWorld& world, HexSpot spot) {
  return world.map.Cell(static_cast<uint32_t>(spot.row * kWidth + spot.column));
}

bool TerrainIsWater(uint8_t kind) { return kind == terrain::kDeepSea || kind == terrain::kCoastalWater; }

// Pass 2: water beside land is coastal; theatres, areas, values and resources for every hex.
void FinishCells(CWorld& world) {
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      const uint32_t index = static_cast<uint32_t>(row * kWidth + column);
      HexCell& cell = *world.map.Cell(index);
      const HexSpot spot{static_cast<int16_t>(column), static_cast<int16_t>(row)};
      if (cell.terrain == terrain::kDeepSea) {
        for (int direction = 0; direction < 6; ++direction) {
          // Needs the land of the whole map in place, since a neighbour may lie in a later row.
          // Both water kinds are ruled out, so hexes already turned coastal don't spread the coast
          // further out to sea.
          const uint32_t next = world.map.Neighbour(PositionOf(spot), direction);
          if (next != 0 && !TerrainIsWater(world.map.CellAt(next)->terrain)) cell.terrain = terrain::kCoastalWater;
        }
      }
      cell.theatre = static_cast<uint8_t>(1 + column / kTheatreColumns);
      // Gives 0 to 31 within a theatre. Column 37, row 12 lies in theatre 3, area 5 / 4 + 4 * (12
      // / 5) = 9.
      cell.theatreArea = static_cast<uint8_t>(column % kTheatreColumns / kAreaColumns +
                                              (kTheatreColumns / kAreaColumns) * (row / kAreaRows));
      // A city's value replaces that of its terrain, while its resources still come from the
      // plains beneath it. An ordinary plains hex stores 2 << 16 | 200.
      const uint16_t value = NearCity(spot, 0) ? kCityValue : kTerrainValue[cell.terrain];
      *world.map.ValueEntry(index) = ResourceLevels(cell.terrain) << 16 | value;
    }
  }
}

void NameCities(CWorld& world) {
  auto name = [&](const CityPlan& city) {
    world.SetHexPlaceName(static_cast<uint32_t>(city.spot.row * kWidth + city.spot.column), city.name);
  };
  for (const RegionPlan& plan : RegionPlans()) {
    name(plan.capital);
    for (const CityPlan& city : plan.cities) name(city);
  }
}

}  // namespace

// Measures to b and to its copies one map width west and east, and keeps the shortest. Columns 0
// and 63 of the same row are thus 1 apart, not 63.
int HexDistance(HexSpot a, HexSpot b) {
  const Cube from = CubeOf(a.column, a.row);
  int best = std::numeric_limits<int>::max();
  // The width is even, so a column moved by a whole width keeps its parity.
  for (const int shift : {-kWidth, 0, kWidth}) {
    const Cube to = CubeOf(b.column + shift, b.row);
    const int distance = std::max({std::abs(from.x - to.x), std::abs(from.y - to.y), std::abs(from.z - to.z)});
    best = std::min(best, distance);
  }
  return best;
}

uint32_t PositionOf(HexSpot spot) {
  // Column in the low half, row in the high half: column 12, row 11 packs to 0x000B000C. The
  // 16-bit casts keep a negative column from overwriting the row.
  return static_cast<uint16_t>(spot.column) | static_cast<uint32_t>(static_cast<uint16_t>(spot.row)) << 16;
}

HexSpot SpotOf(uint32_t position) {
  return {static_cast<int16_t>(position & 0xFFFF), static_cast<int16_t>(position >> 16)};
}

bool IsWater(const CWorld& world, HexSpot spot) {
  const HexCell* cell = CellOf(world, spot);
  return cell != nullptr && TerrainIsWater(cell->terrain);
}

// Returns the starting hex itself if it is water, and also if the map has no water at all.
HexSpot NearestWater(const CWorld& world, HexSpot from) {
  HexSpot best = from;
  int bestDistance = std::numeric_limits<int>::max();
  for (int16_t row = 0; row < kHeight; ++row) {
    for (int16_t column = 0; column < kWidth; ++column) {
      const HexSpot spot{column, row};
      const int distance = HexDistance(from, spot);
      // Among equally near hexes the first one scanned wins: the lowest row, then the lowest
      // column.
      if (IsWater(world, spot) && distance < bestDistance) {
        best = spot;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// Tries the six directions in turn from firstDirection, which must not be negative; 4 gives 4, 5,
// 0, 1, 2, 3. Getting the starting hex back means no neighbour was dry land of the same owner and
// free of a city.
HexSpot LandNeighbour(const CWorld& world, HexSpot from, int firstDirection) {
  const HexCell* home = CellOf(world, from);
  for (int step = 0; step < 6; ++step) {
    const uint32_t next = world.map.Neighbour(PositionOf(from), (firstDirection + step) % 6);
    if (next == 0) continue;
    const HexSpot spot = SpotOf(next);
    if (!IsWater(world, spot) && CellOf(world, spot)->owner == home->owner && !NearCity(spot, 0)) return spot;
  }
  return from;
}

// Searches around the water hex nearest to the start, so the result lies on the shore but need not
// touch the start. Pass hexes already used in besides to get a different one.
HexSpot CoastalNeighbour(const CWorld& world, HexSpot from, std::initializer_list<HexSpot> besides) {
  // Only this one water hex is tried; if no land around it fits, the start is returned.
  const HexSpot water = NearestWater(world, from);
  const HexCell* home = CellOf(world, from);
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t next = world.map.Neighbour(PositionOf(water), direction);
    if (next == 0) continue;
    const HexSpot spot = SpotOf(next);
    bool taken = false;
    for (const HexSpot other : besides) taken = taken || (spot.column == other.column && spot.row == other.row);
    if (taken || IsWater(world, spot) || CellOf(world, spot)->owner != home->owner || NearCity(spot, 0)) continue;
    return spot;
  }
  return from;
}

namespace {

// Roads from each capital to its region's two other cities, finished, laid as the map editor's
// line tool lays them (both copies at once, no junction structures), only where both hexes of a
// step are the region's own land.
void LayRoads(CWorld& world) {
  // The flag is on only while the roads are traced, then goes back to what the caller had set.
  const bool editing = world.mapEditing;
  world.mapEditing = true;
  for (const RegionPlan& plan : RegionPlans())
    for (const CityPlan& city : plan.cities)
      TraceHexLine(world, unit_type::kRoad, 0, PositionOf(plan.capital.spot), PositionOf(city.spot), true, plan.id);
  world.mapEditing = editing;
}

}  // namespace

// The order is fixed: cells must exist before they are filled, FinishCells reads the terrain
// LayLand wrote, and the roads come after the owners because they keep to a region's own land.
void BuildScenarioMap(CWorld& world) {
  world.AllocateMap(kMapWidth, kMapHeight, kMapWraps);
  world.header.hexSize = kHexSize;
  world.header.scale = kMapScale;
  LayLand(world);
  FinishCells(world);
  NameCities(world);
  LayRoads(world);
}

}  // namespace scenario
