// The daily hex pass: one walk over the cells in index order, each held cell in the steps below.
#include "regions/daily_map_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/float_mode.h"
#include "regions/daily_map_pass_steps.h"
#include "units/capture_context.h"
#include "world/cell_position.h"
#include "world/hex_unit_queries.h"
#include "world/theatre_area_position.h"
#include "world/world.h"

namespace {

constexpr uint32_t kTerrainFlagRough = 0x1;
constexpr uint32_t kTerrainFlagMarked = 0x20;
constexpr int kCityTerrainFirst = 16;
constexpr uint8_t kFullLevel = 240;
constexpr uint8_t kHalfLevel = 120;
constexpr uint8_t kHexClassBits = 0x3;
constexpr uint8_t kMarkedHexBit = 0x4;
constexpr uint8_t kDevelopingBit = 0x20;  // terrain byte: structures develop the hex
constexpr uint8_t kBuiltUpBit = 0x40;     // terrain byte: a structure marks the hex as built up
constexpr uint8_t kSharedAreaFlag = 0x20;
constexpr uint32_t kLocalSharesMapFlag = 0x20;
constexpr uint32_t kCityChanceModulus = 127;
constexpr float kDevelopmentScale = 255.0f;
constexpr int kDevelopmentMax = 255;
constexpr size_t kAreaValueOffset = 20;  // float word 5

const WorldEconomyTable kNoEconomy{};

// Bits that other threads also change are written with an atomic change, made only when it changes
// something (most hexes keep their bits from day to day).
void AssignOccupancyBit(HexCell& hex, uint8_t bit, bool on) {
  if (((hex.LoadOccupancy() & bit) != 0) == on) return;
  if (on) {
    hex.SetOccupancyBits(bit);
  } else {
    hex.ClearOccupancyBits(bit);
  }
}
const TerrainTypeRecord kNoTerrain{};

bool HasLiveStructureAtCentre(CWorld& world, uint32_t cell) {
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    found = unit.IsStructure() && unit.IsLive() && !unit.IsHeldBack() && unit.rec.positionByte == kHexCentrePosition;
    return !found;
  });
  return found;
}

// Step 2: outside the map editor the occupancy bits tell; in it, the chain.
bool HexHasStructures(const MapPassContext& pass, const HexDay& day) {
  if (pass.options.screenMode != kScreenModeMapEditor)
    return (day.hex->LoadOccupancy() & hex_occupancy::kStructure) != 0;
  return HasLiveStructureAtCentre(pass.world, day.cell);
}

// Step 4.
void ValueHex(const MapPassContext& pass, HexDay& day) {
  day.baseValue = static_cast<float>(DecodeHexValue(HexValueCode(*pass.world.map.ValueEntry(day.cell))));
  day.value = day.baseValue;
  const CRegion& region = *day.region;
  // Each hex takes a share of the unplaced people in proportion to its own: a base of 2000 in a
  // region of 1000000 with 50000 unplaced gives 2100. The test for a zero hexPopulation also keeps
  // the division defined. baseValue stays without the share, because AddRegionSums adds it to the
  // region's hex total.
  if (pass.options.screenMode == kScreenModeGame && region.hexPopulation != 0.0f && region.unplacedPopulation != 0.0f)
    day.value = day.baseValue / region.hexPopulation * region.unplacedPopulation + day.baseValue;
}

// Step 6.
void AddRegionSums(const MapPassContext& pass, HexDay& day, bool city) {
  CRegion& region = *day.region;
  region.dayHexPopulation += day.baseValue;
  if (!city) {
    region.dayRuralPopulation += day.value;
    return;
  }
  // Strictly greater, so of two equal cities the one with the lower cell index stays the largest.
  if (day.value > region.dayLargestCityValue) {
    region.dayLargestCityValue = day.value;
    region.dayLargestCityPosition = day.position;
  }
  // A chance pick from shared numbers only, unsigned so that it wraps alike everywhere.
  const uint32_t mixed = static_cast<uint32_t>(day.development) + day.hex->LoadOccupancy() +
                         pass.world.gameState.currentDay + pass.world.sessionSettings.sessionRandom + day.cell;
  // A sum of 254 picks the city and 255 does not. When several cities hit in one walk the last one
  // stays, and when none does the position from before is kept.
  if (mixed % kCityChanceModulus == 0) region.chanceCityPosition = day.position;
}

// Step 7.
void ClassifyHex(HexDay& day, bool city) {
  HexCell& hex = *day.hex;
  // The class starts at 3 for a city or city terrain, 1 for rough or marked terrain and 2
  // otherwise, and loses at most one step below. A city at level 100 ends at 2, a rough hex at
  // level 100 at 0. The result must fit the two bits of kHexClassBits.
  int k = 2;
  if (city || hex.TerrainIndex() >= kCityTerrainFirst) {
    k = 3;
  } else if ((day.terrain->terrainFlags & (kTerrainFlagRough | kTerrainFlagMarked)) != 0) {
    k = 1;
  }
  // A hex whose two regions differ loses its step whatever its level, so the two reasons never add
  // up. From 120 to 239 the level sets the bit but costs no step.
  if (day.owner != day.second) {
    AssignOccupancyBit(hex, hex_occupancy::kSecondWearForm, true);
    --k;
  } else if (hex.level >= kFullLevel) {
    AssignOccupancyBit(hex, hex_occupancy::kSecondWearForm, false);
  } else {
    AssignOccupancyBit(hex, hex_occupancy::kSecondWearForm, true);
    if (hex.level < kHalfLevel) --k;
  }
  day.hexClass = std::max(k, 0);
}

TheatreAreaRecord* AreaOf(CWorld& world, const HexCell& hex) {
  const size_t area = static_cast<size_t>(hex.TheatreIndex()) * kAreasPerTheatre + hex.theatreArea;
  // theatreArea is tested by itself because a number past the theatre's own areas would still land
  // inside the table, on a record of the next theatre.
  return hex.theatreArea < kAreasPerTheatre && area < world.theatreAreas.size() ? &world.theatreAreas[area] : nullptr;
}

// Steps 9 and 10: the area's largest hex, and who holds special hexes of it. What the local player
// sees goes to this machine's own view, never into the stored area.
void TallyTheatreArea(const MapPassContext& pass, const HexDay& day) {
  CWorld& world = pass.world;
  TheatreAreaRecord* area = AreaOf(world, *day.hex);
  if (area == nullptr) return;
  auto* bytes = reinterpret_cast<uint8_t*>(area);
  const uint32_t largest = AreaReferencePosition(*area);
  float largestValue = 0.0f;
  std::memcpy(&largestValue, bytes + kAreaValueOffset, sizeof largestValue);
  // The recorded largest hex has its value refreshed even when it fell, or a shrunken city would
  // hold the place for good. Hexes later in the walk compare with the new value at once; those
  // already passed get their turn on the next pass.
  if (largest == day.position) {
    std::memcpy(bytes + kAreaValueOffset, &day.value, sizeof day.value);
  } else if (day.value > largestValue) {
    std::memcpy(bytes + kAreaPositionOffset, &day.position, sizeof day.position);
    std::memcpy(bytes + kAreaValueOffset, &day.value, sizeof day.value);
  }
  if (!day.special) return;
  // This flag belongs to the shared state, so it is set before localSlot is looked at: that slot
  // differs from machine to machine, and nothing below may reach the stored area.
  area->regionFlags[day.owner] |= kSharedAreaFlag;
  const int localSlot = world.gameState.localSlot;
  const CRegion* local = world.PlayerRegion(localSlot);
  bool seen = day.owner == localSlot;
  // Another region's hex is seen only while the local region shares maps, has the owner in
  // sharingSet13 and does not have it in markerSet.
  if (!seen && local != nullptr && (local->confirmed.sharingFlags & kLocalSharesMapFlag) != 0)
    seen = local->confirmed.sharingSet13.Has(day.owner) && !local->confirmed.markerSet.Has(day.owner);
  if (!seen) return;
  const size_t index = static_cast<size_t>(area - world.theatreAreas.data());
  LocalHexView& view = world.localHexView;
  if (index < view.areaHexCount.size()) {
    ++view.areaHexCount[index];
    view.areaFlags[index] |= kSharedAreaFlag;
  }
}

// Step 11.
void DevelopHex(HexDay& day) {
  HexCell& hex = *day.hex;
  const float total = day.weightSum + day.largestWeight;
  // Written as a negation so that a NaN total also ends here. The coverage keeps its value in this
  // case; only the bits go.
  if (!(total > 0.0f)) {
    hex.ClearTerrainBits(kDevelopingBit | kBuiltUpBit);
    return;
  }
  const float service = std::max(day.region->socialEffects[2], 0.0f);
  // The fourth root flattens the effect of the service value: 0.0625 gives 0.5, and with a total
  // of 0.5 the target is 63.75, truncated to 63. Raising a negative service to 0 beforehand keeps
  // the root defined.
  const int32_t target =
      std::min(platform::TruncateToInt32(std::sqrt(std::sqrt(service)) * kDevelopmentScale * total), kDevelopmentMax);
  const int d = hex.coverage;
  // Coverage moves part of the way each day. From 200 toward 100 it drops to 174 (200 - 25 - 1);
  // from 100 toward 200 it rises to 121 (100 + 20 + 1). The extra 1 keeps small values moving
  // where the division gives 0, and min and max stop the step at the target.
  int next = d;
  if (d > target) {
    next = std::max(target, d - d / 8 - 1);
  } else if (d < target) {
    next = std::min(target, d + target / 10 + 1);
  }
  hex.StoreCoverage(static_cast<uint8_t>(std::clamp(next, 0, kDevelopmentMax)));
  hex.SetTerrainBits(day.marked ? kDevelopingBit | kBuiltUpBit : kDevelopingBit);
}

// Step 13.
void StoreHexClass(HexDay& day) {
  HexCell& hex = *day.hex;
  uint8_t bits = static_cast<uint8_t>(day.hexClass) & kHexClassBits;
  if ((day.terrain->terrainFlags & kTerrainFlagMarked) != 0 || day.structureTerrainFlag) bits |= kMarkedHexBit;
  constexpr uint8_t kMask = kHexClassBits | kMarkedHexBit;
  const uint8_t current = hex.LoadCellFlags() & kMask;
  if (current == bits) return;
  // Only the bits that differ are touched, so other cell flags stay as they are. Going from 3 to 5
  // clears 2, then sets 4.
  if ((current & ~bits) != 0) hex.ClearCellFlagBits(static_cast<uint8_t>(current & ~bits));
  if ((bits & ~current) != 0) hex.SetCellFlagBits(static_cast<uint8_t>(bits & ~current));
}

// Step 14: the mark a capture leaves stays while units of a region at war stand on or next to it.
void ReviewCaptureMark(CWorld& world, HexDay& day) {
  HexCell& hex = *day.hex;
  if ((hex.LoadOccupancy() & hex_occupancy::kCaptureTouched) == 0) return;
  HexUnitQuery query;
  // The owner is the viewer, so the war relation is judged from the side of the region holding the
  // hex.
  query.viewer = day.owner;
  query.relationMask = relation_mask::kAtWar;
  query.visibility = true;
  query.typeValueIndex = 0;
  query.referenceCell = day.cell;
  // Direction -1 stands for the hex itself. A neighbour of UINT32_MAX is passed over, and the
  // first hex with a match keeps the mark.
  for (int direction = -1; direction < kDirectionCount; ++direction) {
    const uint32_t at = direction < 0 ? day.cell : NeighbourCell(world, day.cell, direction);
    if (at != UINT32_MAX && FindHexUnits(world, at, query) != 0) return;
  }
  AssignOccupancyBit(hex, hex_occupancy::kCaptureTouched, false);
}

void PassHex(const MapPassContext& pass, uint32_t cell) {
  CWorld& world = pass.world;
  HexDay day;
  day.cell = cell;
  day.hex = world.map.Cell(cell);
  day.owner = day.hex->LoadOwner();
  if (day.owner == 0) return;
  day.region = world.PlayerRegion(day.owner);
  if (day.region == nullptr) return;  // an owner byte that names no region: nothing to count for
  day.position = CellPosition(world.map, cell);
  day.second = day.hex->secondRegion;
  // Taken before DevelopHex changes the coverage, so the chance pick in AddRegionSums works with
  // the value the day began with.
  day.development = day.hex->coverage;
  const size_t terrain = day.hex->TerrainIndex();
  day.terrain = terrain < world.terrainTypes.size() ? &world.terrainTypes[terrain] : &kNoTerrain;

  // Step 1.
  day.special = day.terrain->values12[0] != 0 || (day.hex->LoadCellFlags() & hex_cell_flags::kCity) != 0;
  ++day.region->dayTerritory;
  if (day.special) ++day.region->daySpecialHexes;
  day.hasStructures = HexHasStructures(pass, day);

  DriftBorderHex(pass, day);
  ValueHex(pass, day);
  YieldHexOutput(pass, day);
  // Narrower than day.special, which terrain alone can also set: only the cell flag makes a hex
  // count as a city in the sums and the class.
  const bool city = (day.hex->LoadCellFlags() & hex_cell_flags::kCity) != 0;
  AddRegionSums(pass, day, city);
  ClassifyHex(day, city);
  if (day.hasStructures) {
    WorkHexStructures(pass, day);
    TallyTheatreArea(pass, day);
  } else {
    day.hex->ClearTerrainBits(kDevelopingBit | kBuiltUpBit);
  }
  // Runs for hexes without structures too. The order of the steps matters: ValueHex must precede
  // the sums and the area tally, and ClassifyHex must precede StoreHexClass, which writes the
  // class it found.
  DevelopHex(day);
  WorkHexLinks(pass, day);
  StoreHexClass(day);
  ReviewCaptureMark(world, day);
  // Bit n says that the region holds a hex in theatre n, which needs theatre indices below 32.
  day.region->theatreMask |= 1u << day.hex->TheatreIndex();
}

}  // namespace

float RegionFactor(const CWorld& world, int regionNumber, int k) {
  // An index out of range yields 1.0, which leaves a product unchanged.
  if (regionNumber < 0 || regionNumber >= kPlayerSlotCount || k < 0 || k >= static_cast<int>(kRegionFactorCount))
    return 1.0f;
  return world.regionFactors.Row(regionNumber)[static_cast<size_t>(k)];
}

void DailyMapPass(CWorld& world, const DailyMapPassOptions& options) {
  const MapPassContext pass{world,
                            options,
                            world.economy != nullptr ? *world.economy : kNoEconomy,
                            options.breakGround && !world.Net().multiplayer,
                            static_cast<float>(world.header.hexSize),
                            world.header.scale};
  // TallyTheatreArea only adds to this view, so without the reset the counts of earlier days would
  // pile up.
  world.localHexView.Reset(world.unitTypes.size(), world.theatreAreas.size());
  const uint32_t cells = world.map.CellCount();
  // Ascending order is part of the result: it settles ties for the largest city and decides which
  // chance pick stays, so machines must walk alike.
  for (uint32_t cell = 0; cell < cells; ++cell) PassHex(pass, cell);
}
