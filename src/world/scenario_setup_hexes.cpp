// Setting up the cells of a loaded map: link flags, which regions hold hexes of each theatre area,
// and for a new game the owners from their scenario ids to player slots and the terrain edge bit.
#include <set>

#include "world/cell_position.h"
#include "world/scenario_setup_steps.h"
#include "world/world.h"

namespace {

constexpr uint8_t kLocalSharesMapFlag = 0x20;   // state word at 860: the local region sees its partners' areas
constexpr uint8_t kTerrainEdgeFlag = 0x20;            // occupancy byte: the edge of an edge-flagged terrain
constexpr uint8_t kOccupancyCategoryBits = 0x1F;
constexpr uint32_t kEdgeTerrainFlag = 0x1;  // terrain flag 1: its cells mark where they meet other terrain

bool WrittenInMultiplayer(const CWorld& world) { return (world.gameState.fileFlags & 0x1) != 0; }

// The theatre area of a cell. An area byte beyond a theatre's 64 areas is reported once per value
// and taken as area 0 of its theatre.
TheatreAreaRecord* AreaOf(CWorld& world, HexCell& cell, uint32_t index, std::set<uint32_t>& reported) {
  if (cell.theatreArea >= kAreasPerTheatre) {
    if (reported.insert(cell.theatreArea).second) {
      const uint32_t position = CellPosition(world.map, index);
      world.setupLog->Line("Hex (X:%03d Y:%03d) names area %d beyond the %d areas of a theatre\n",
                           HexColumn(position), HexRow(position), cell.theatreArea, kAreasPerTheatre);
    }
    cell.theatreArea = 0;
  }
  const size_t area = static_cast<size_t>(cell.TheatreIndex()) * kAreasPerTheatre + cell.theatreArea;
  return area < world.theatreAreas.size() ? &world.theatreAreas[area] : nullptr;
}

void CountAreaOwnership(CWorld& world, HexCell& cell, uint32_t index, std::set<uint32_t>& reported) {
  const uint8_t owner = cell.owner;
  TheatreAreaRecord* area = AreaOf(world, cell, index, reported);
  if (area == nullptr) return;
  const int localSlot = world.gameState.localSlot;
  const CRegion* local = world.PlayerRegion(localSlot);
  bool counts = owner == localSlot;
  if (!counts && local != nullptr && (local->confirmed.sharingFlags & kLocalSharesMapFlag) != 0)
    counts = local->confirmed.sharingSet13.Has(owner) && !local->confirmed.markerSet.Has(owner);
  // Every machine plays another region: what the local player sees goes to this machine's own view,
  // never into the stored area, so the worlds of a game stay equal.
  const size_t areaIndex = static_cast<size_t>(area - world.theatreAreas.data());
  LocalHexView& view = world.localHexView;
  if (counts && areaIndex < view.areaHexCount.size()) {
    ++view.areaHexCount[areaIndex];
    view.areaFlags[areaIndex] |= kAreaHeldFlag;
  }
  area->regionFlags[owner] |= kAreaHeldFlag;
}

// A region byte of a new scenario's cell as a player slot: the id is the occupancy byte's hundreds
// and the byte itself. An id beyond the region ids is reported once and counts as the highest.
uint8_t SlotOfCellId(CWorld& world, uint32_t hundreds, uint8_t low, std::set<uint32_t>& reported) {
  const uint32_t id = hundreds * 100 + low;
  if (id > kHighestRegionId && reported.insert(id).second)
    world.setupLog->Line("Hex owner id %u is beyond the region ids: taken as %u\n", id, kHighestRegionId);
  return static_cast<uint8_t>(SlotOfRegionId(world, id));
}

bool HasEdgeFlag(const CWorld& world, const HexCell& cell) {
  const size_t terrain = cell.TerrainIndex();
  return terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kEdgeTerrainFlag) != 0;
}

// A cell of an edge-flagged terrain beside a cell of another kind gets the edge bit.
bool OnTerrainEdge(const CWorld& world, uint32_t index) {
  if (!HasEdgeFlag(world, *world.map.Cell(index))) return false;
  const uint32_t position = CellPosition(world.map, index);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const uint32_t neighbour = world.map.Neighbour(position, direction);
    const std::optional<uint32_t> cell = world.map.CellIndexOf(neighbour);
    if (neighbour != kNoPosition && cell && !HasEdgeFlag(world, *world.map.Cell(*cell))) return true;
  }
  return false;
}

}  // namespace

void SetupHexes(CWorld& world, bool newGame) {
  const bool multiplayer = WrittenInMultiplayer(world);
  std::set<uint32_t> reported;
  const uint32_t count = world.map.CellCount();
  for (uint32_t index = 0; index < count; ++index) {
    HexCell& cell = *world.map.Cell(index);
    if (multiplayer) cell.workingLinkFlags = cell.confirmedLinkFlags;
    if (!newGame) {
      if (cell.owner != 0) CountAreaOwnership(world, cell, index, reported);
      cell.occupancy &= static_cast<uint8_t>(~kOccupancyCategoryBits);
      continue;
    }
    const uint32_t hundreds = cell.occupancy;
    cell.owner = SlotOfCellId(world, hundreds, cell.owner, reported);
    cell.secondRegion = SlotOfCellId(world, hundreds, cell.secondRegion, reported);
    if (cell.owner == 0) *world.map.ValueEntry(index) = 0;
    cell.occupancy = 0;
  }
  if (!newGame) return;
  // The edge bit reads the terrain of the neighbours, which the loop above does not change.
  for (uint32_t index = 0; index < count; ++index)
    if (OnTerrainEdge(world, index)) world.map.Cell(index)->occupancy |= kTerrainEdgeFlag;
}
