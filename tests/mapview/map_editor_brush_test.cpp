// The map editor's brush: the cell bytes each brush bit writes, the side field's steps, the
// six-neighbour brush at the edge of the map, the flood fill (exactly the connected area, with its
// backup, one shot), the id step and what a drag step still does.
#include "mapview/map_editor_brush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "map_view_fixture.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "units/hex_links.h"
#include "world/hex_position.h"
#include "world/unit.h"

namespace map_editor_brush_test {

using namespace brush_bits;

class MapEditorBrush : public MapViewFixture {
 protected:
  MapEditorBrush() {
    world.Reset();
    Map(6, 4, false);
    gui.mode = CGuiManager::kModeMapEditor;
    settings.brushTerrain = 7;
  }
  uint32_t Index(int column, int row) const { return static_cast<uint32_t>(row) * world.map.Width() + column; }
  HexCell& Cell(int column, int row) { return *world.map.Cell(Index(column, row)); }
  void Click(int column, int row, bool dragging = false) {
    MapEditorClick(gui, world, PackHexPosition(column, row), dragging);
  }
  // Terrain 1 everywhere, then `terrain` on the listed cells.
  void Terrain(std::initializer_list<std::pair<int, int>> cells, uint8_t terrain) {
    for (HexCell& cell : world.map.Cells()) cell.terrain = 1;
    for (auto [column, row] : cells) Cell(column, row).terrain = terrain;
  }
  std::set<uint32_t> CellsOfTerrain(uint8_t terrain) const {
    std::set<uint32_t> found;
    for (uint32_t i = 0; i < world.map.CellCount(); ++i)
      if (world.map.Cell(i)->TerrainIndex() == terrain) found.insert(i);
    return found;
  }

  MapEditorSettings& settings = gui.mapEditor;
};

TEST_F(MapEditorBrush, EachCellBitWritesItsBytes) {
  struct Case {
    uint32_t flags;
    uint32_t secondValue;
    uint8_t owner, second, occupancy, theatre, theatreArea;
  };
  // Every cell starts with 0xEE in the bytes the brush may write; the values are 3, second, 0x21, 9, 40.
  const Case cases[] = {
      {kEditing | kOwnerBytes, 5, 3, 5, 0x21, 0xEE, 0xEE},
      {kEditing | kOwnerBytes, 0, 3, 3, 0x21, 0xEE, 0xEE},  // byte 1 takes byte 0 when left 0
      {kEditing | kTheatre, 5, 0xEE, 0xEE, 0xEE, 9, 0xEE},
      {kEditing | kTheatreArea, 5, 0xEE, 0xEE, 0xEE, 0xEE, 40},
      {kEditing | kOwnerBytes | kTheatre | kTheatreArea | kNoCellBrush, 5, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE},
      {kOwnerBytes | kTheatre | kTheatreArea, 5, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE},  // editing off
  };
  for (const Case& c : cases) {
    HexCell& cell = Cell(2, 1);
    cell.owner = cell.secondRegion = cell.occupancy = cell.theatre = cell.theatreArea = 0xEE;
    settings.flags = c.flags;
    settings.ownerValue = 3;
    settings.secondValue = c.secondValue;
    settings.byte6Value = 0x21;
    settings.byte15Value = 9;
    settings.byte14Value = 40;
    Click(2, 1);
    EXPECT_EQ(cell.owner, c.owner) << c.flags;
    EXPECT_EQ(cell.secondRegion, c.second) << c.flags;
    EXPECT_EQ(cell.occupancy, c.occupancy) << c.flags;
    EXPECT_EQ(cell.theatre, c.theatre) << c.flags;
    EXPECT_EQ(cell.theatreArea, c.theatreArea) << c.flags;
  }
}

TEST_F(MapEditorBrush, SideFieldStepsWithinItsTwoBits) {
  struct Case {
    uint32_t bits;
    uint32_t start;
    std::vector<uint32_t> afterEachClick;
  };
  const Case cases[] = {
      {kSideField | kSideUp, 0, {1, 2, 3, 3}},
      {kSideField | kSideAtLeastOne, 0, {1, 1}},
      {kSideField | kSideAtLeastOne | kSideUp, 2, {2}},
      {kSideField, 2, {1, 0, 0}},
  };
  settings.sideIndex = 2;  // bits 4 and 5 of the side word
  uint32_t& entry = *world.map.ValueEntry(Index(3, 2));
  for (const Case& c : cases) {
    entry = 0xFFCF'1234u | c.start << 20;  // every other bit set, the value code below untouched
    settings.flags = kEditing | c.bits;
    for (uint32_t expected : c.afterEachClick) {
      Click(3, 2);
      EXPECT_EQ(entry >> 20 & 3, expected) << c.bits;
      EXPECT_EQ(entry & ~(3u << 20), 0xFFCF'1234u) << c.bits;
    }
  }
}

TEST_F(MapEditorBrush, SixNeighbourBrushAtColumnZeroPaintsOnlyHexesOfTheMap) {
  for (const bool wraps : {false, true}) {
    Map(6, 4, wraps);
    Terrain({}, 1);
    settings.flags = kEditing | kPaintTerrain | kSixNeighbours | kOwnerBytes;
    settings.ownerValue = 4;
    Click(0, 1);
    // Column 0 is even: north-west and south-west lie in column -1 (column 5 when the map wraps).
    std::set<uint32_t> expected = {Index(0, 1), Index(0, 0), Index(1, 0), Index(0, 2), Index(1, 1)};
    if (wraps) expected.insert({Index(5, 0), Index(5, 1)});
    EXPECT_EQ(CellsOfTerrain(7), expected) << wraps;
    for (uint32_t i = 0; i < world.map.CellCount(); ++i) {
      EXPECT_EQ(world.map.Cell(i)->owner, expected.count(i) ? 4 : 0) << i;
    }
    EXPECT_EQ(settings.shownTerrain, 7);
    EXPECT_TRUE(view.mapDirty);
  }
}

// The content is the current folder, the user's game folder another: the backup goes to the user's.
class MapEditorFill : public MapEditorBrush {
 protected:
  std::filesystem::path Backup() const {
    return folder.path() / "data" / "Vantrell Kelvane" / "MAPS" / "BACKUPS" / "AUTOBACKUPFILL.MAPX";
  }
  void ExpectBackupInTheUsersFolderOnly() const {
    EXPECT_TRUE(std::filesystem::exists(Backup()));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "content" / "MAPS")) << "written into the content";
  }
  TempFolder folder;
  ScopedEnvironment userData{"XDG_DATA_HOME", (folder.path() / "data").c_str()};
  bool made = std::filesystem::create_directories(folder.path() / "content");
  ScopedCurrentFolder current{folder.path() / "content"};
};

TEST_F(MapEditorFill, PaintsExactlyTheConnectedAreaOnce) {
  // A wall of terrain 2 down column 3 splits the map; an island of terrain 1 at (1, 2) is ringed by 2.
  Terrain({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {1, 1}, {0, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}}, 2);
  settings.flags = kEditing | kPaintTerrain | kFloodFill | kTheatre;
  settings.byte15Value = 11;
  Click(4, 1);
  const std::set<uint32_t> right = {Index(4, 0), Index(5, 0), Index(4, 1), Index(5, 1),
                                    Index(4, 2), Index(5, 2), Index(4, 3), Index(5, 3)};
  EXPECT_EQ(CellsOfTerrain(7), right);
  for (uint32_t i = 0; i < world.map.CellCount(); ++i) EXPECT_EQ(world.map.Cell(i)->theatre, right.count(i) ? 11 : 0);
  EXPECT_EQ(settings.flags & kFloodFill, 0u);
  EXPECT_EQ(settings.shownTerrain, 7);
  ExpectBackupInTheUsersFolderOnly();

  // The fill was one shot: the next click paints one hex.
  Click(0, 1);
  EXPECT_EQ(CellsOfTerrain(7).size(), right.size() + 1);
  EXPECT_EQ(Cell(0, 1).TerrainIndex(), 7);
  EXPECT_EQ(Cell(0, 0).TerrainIndex(), 1);
}

TEST_F(MapEditorFill, HexOfTheBrushTerrainChangesNothingButIsBackedUp) {
  Terrain({{2, 2}}, 7);
  const std::vector<HexCell> before(world.map.Cells().begin(), world.map.Cells().end());
  settings.flags = kEditing | kPaintTerrain | kFloodFill | kOwnerBytes;
  settings.ownerValue = 9;
  Click(2, 2);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), world.map.Cells().begin(),
                         [](const HexCell& a, const HexCell& b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
  ExpectBackupInTheUsersFolderOnly();
}

TEST_F(MapEditorBrush, FillOfALargeAreaPaintsEveryHexOnceAndLeavesTheIslandInside) {
  // 200 x 200 hexes of terrain 1 with a ring of terrain 2 round one hex of terrain 1.
  Map(200, 200, false);
  Terrain({}, 1);
  const uint32_t island = Index(100, 100);
  std::set<uint32_t> ring;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const uint32_t cell = *NeighbourCell(world.map, island, direction);
    world.map.Cell(cell)->terrain = 2;
    ring.insert(cell);
  }
  settings.flags = kEditing | kPaintTerrain;
  EXPECT_EQ(FloodFillTerrain(world, settings, Index(0, 0)), world.map.CellCount() - 7);
  for (uint32_t i = 0; i < world.map.CellCount(); ++i) {
    const uint8_t expected = i == island ? 1 : ring.count(i) ? 2 : 7;
    ASSERT_EQ(world.map.Cell(i)->TerrainIndex(), expected) << i;
  }
}

TEST_F(MapEditorBrush, IdStepDrawsFromTheWorldsCounterOnPressesOnly) {
  settings.flags = kEditing;
  settings.mode = kBrushModeIdStep;
  world.unitCounter = 41;
  Click(2, 1);
  Click(3, 1, true);
  EXPECT_EQ(world.unitCounter, 42u);
  EXPECT_EQ(world.DrawObjectId() & 0x7FFFFF, 43u);
}

TEST_F(MapEditorBrush, DragStepPlacesNoUnitButStillClearsTheHex) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = 5;
  unit->rec.column = 2;
  unit->rec.row = 1;
  CUnitList* placed = world.AddUnit(std::move(unit));
  ASSERT_TRUE(world.InsertUnitOnHex(Index(2, 1), *placed));
  Cell(2, 1).linkSlots[1] = 0xB6;

  settings.flags = kEditing | kRemoveUnits | kClearLayers;
  settings.mode = kBrushModeUnits;
  settings.unitCode = 1;
  const size_t units = world.UnitCount();
  Click(2, 1, true);
  EXPECT_EQ(world.UnitCount(), units);  // nothing placed, the removed unit stays allocated
  EXPECT_EQ(world.map.ChainHead(Index(2, 1))->load(), nullptr);
  EXPECT_NE(placed->rec.flags & unit_flags::kDead, 0u);
  EXPECT_EQ(Cell(2, 1).linkSlots[1], 0);
}

TEST_F(MapEditorBrush, LineToolsLayTheirLinkKindFromTheFirstClickToTheSecond) {
  world.mapEditing = true;
  settings.flags = kEditing;
  settings.mode = kBrushModeUnits;
  // The link kinds in use on a hex: slot byte bit 7 in use, bit 6 the second kind.
  auto kinds = [&](int column, int row) {
    std::set<int> found;
    for (uint8_t slot : Cell(column, row).linkSlots)
      if (slot & 0x80) found.insert(slot & 0x40 ? kLinkKindSecond : kLinkKindFirst);
    return found;
  };
  for (const int code : {kLinkKindFirst, kLinkKindSecond}) {
    Map(6, 4, false);  // no links left from the other kind
    settings.unitCode = code;
    const size_t units = world.UnitCount();
    Click(2, 0);
    EXPECT_EQ(settings.lineToolPending, 1) << code;
    EXPECT_TRUE(kinds(2, 0).empty()) << "the first click only starts the line";
    Click(3, 1, true);  // a drag step neither ends the line nor places anything
    EXPECT_EQ(settings.lineToolPending, 1) << code;
    Click(2, 3);
    EXPECT_EQ(settings.lineToolPending, 0) << code;
    EXPECT_EQ(world.UnitCount(), units) << "a line tool places no unit";
    for (int row = 0; row <= 3; ++row) EXPECT_EQ(kinds(2, row), std::set<int>{code}) << code << " row " << row;
    EXPECT_TRUE(kinds(3, 1).empty()) << code;
    EXPECT_TRUE(kinds(1, 1).empty()) << code;
  }
  // The next click starts a new line.
  Click(4, 0);
  EXPECT_EQ(settings.lineToolPending, 1);
  EXPECT_TRUE(kinds(4, 0).empty());
}

TEST_F(MapEditorBrush, NoHexChangesNoCell) {
  Terrain({}, 1);
  settings.flags = kEditing | kPaintTerrain | kSixNeighbours;
  MapEditorClick(gui, world, kNoPosition, false);
  Click(-1, 1);  // off a map that does not wrap
  Click(2, 9);
  EXPECT_TRUE(CellsOfTerrain(7).empty());
}

}  // namespace map_editor_brush_test
