// The map editor's panel on the screen harness: the terrain list fills from the world's named
// terrain types, its pick and the brush switches set the brush, and a click on the map then paints
// the picked terrain; the cell fields write the selected hex in the editor only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "mapview/map_editor_brush.h"
#include "mapview/map_view.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/recording_program_requests.h"
#include "shell_support/screen_harness.h"
#include "support/scoped_current_folder.h"
#include "support/structure_list_reading.h"
#include "world/hex_position.h"
#include "world/mapx_file.h"
#include "world/terrain_type.h"
#include "world/unit.h"
#include "world/world.h"

namespace map_editor_panel_test {

constexpr char kPanel[] = "T_EDITOR";
// Given to the panel's switches so that a click both reaches the box and runs its action.
constexpr uint32_t kSwitch = object_flags::kClickable | object_flags::kActionOnClick;

class MapEditorPanel : public testing::Test {
 protected:
  // The terrain types are named before the panel opens, because the list test reads the rows
  // without a further refresh. Types 1 and 4 become rows with the values 2 and 5.
  MapEditorPanel() {
    h.gui.mode = CGuiManager::kModeMapEditor;
    h.world.terrainTypes[1].name = "Plains";
    h.world.terrainTypes[4].name = "Hills";
    // Some objects share an action and differ by value: AREA and THEATRE both run 66 with 1 and 2,
    // and BYTE14 and BYTE15 both run 65, told apart by the 1 on BYTE14. CELLS and UNITS have a
    // display number and no action, so they work when their state is refreshed, not on a click.
    h.Write(
        {.name = kPanel,
         .objects = {{.name = "TERRAIN", .action = 70, .type = gui_type::kListBox, .flags = 0, .display = 70},
                     {.name = "SIDES", .action = 71, .type = gui_type::kListBox, .flags = 0},
                     {.name = "EDITING", .action = 80, .flags = kSwitch},
                     {.name = "PAINT", .action = 75, .flags = kSwitch},
                     {.name = "FILL", .action = 64, .flags = kSwitch},
                     {.name = "SIX", .action = 76, .flags = kSwitch},
                     {.name = "OWNERS", .action = 84, .flags = kSwitch},
                     {.name = "SIDE", .action = 78, .flags = kSwitch},
                     {.name = "ATLEAST", .action = 72, .flags = kSwitch},
                     {.name = "UP", .action = 73, .flags = kSwitch},
                     {.name = "DOWN", .action = 74, .flags = kSwitch},
                     {.name = "AREA", .action = 66, .value = 1, .flags = kSwitch},
                     {.name = "THEATRE", .action = 66, .value = 2, .flags = kSwitch},
                     {.name = "CELLS", .display = 82},
                     {.name = "UNITS", .display = 89},
                     {.name = "OWNER", .action = 131, .type = gui_type::kEdit, .flags = 0, .textLength = 8},
                     {.name = "OCCUPY", .action = 132, .type = gui_type::kEdit, .flags = 0, .textLength = 8},
                     {.name = "SECOND", .action = 133, .type = gui_type::kEdit, .flags = 0, .textLength = 8},
                     {.name = "BYTE14", .action = 65, .value = 1, .type = gui_type::kEdit, .flags = 0, .textLength = 8},
                     {.name = "BYTE15", .action = 65, .type = gui_type::kEdit, .flags = 0, .textLength = 8},
                     {.name = "NAME", .action = 26, .type = gui_type::kEdit, .flags = 0, .textLength = 40},
                     {.name = "UNITTYPES", .action = 23, .type = gui_type::kListBox, .flags = 0},
                     {.name = "ZOOM", .action = 258, .type = gui_type::kSlideBar, .flags = 0},
                     {.name = "AMOUNT", .action = 114, .type = gui_type::kSlideBar, .flags = 0}}});
    h.Open(kPanel);
  }
  // The options are shared by the whole program and some tests change them, so the copy is put
  // back for the tests that follow.
  ~MapEditorPanel() override { Options() = savedOptions; }

  // The cast to a reference throws if the named object is not a list box, so a wrong layout fails
  // at once.
  Coblistbox& List(const char* name) { return dynamic_cast<Coblistbox&>(h.Object(kPanel, name)); }
  MapEditorSettings& Brush() { return h.gui.mapEditor; }
  // A row of that value in the list, picked as a click picks it.
  void Pick(const char* list, int32_t value) {
    // The lists of sides and unit types are not filled from the world here, so the row is added
    // first and then picked by its value.
    List(list).AddTextRowCopy("row", BindingValue::Number(value), 0, 0, false, true);
    h.PickRow(kPanel, list, BindingValue::Number(value));
  }
  // Setting the text and reporting the change are two steps; ChangeSelection is what stands for
  // the user finishing the entry.
  void Type(const char* field, const std::string& text) {
    h.Object(kPanel, field).SetText(text.c_str(), false);
    h.ChangeSelection(kPanel, field);
  }

  // Declared before the harness, so the copy is taken before the harness and the panel can touch
  // the options.
  GameOptions savedOptions = Options();
  ScreenHarness h;
};

TEST_F(MapEditorPanel, TheTerrainListShowsEachNamedTypeWithItsIndexPlusOne) {
  std::vector<std::pair<std::string, int32_t>> rows;
  for (Cobjects* row = List("TERRAIN").FirstRow(); row != nullptr; row = row->NextSibling())
    rows.emplace_back(dynamic_cast<Cobstring&>(*row).GetText(), row->BoundValue().NumberOr(-1));
  // Nameless types are skipped but keep their place in the numbering, so the values can have gaps.
  // A row without a number would read as -1 and fail the comparison.
  std::vector<std::pair<std::string, int32_t>> expected;
  for (size_t i = 0; i < h.world.terrainTypes.size(); ++i)
    if (!h.world.terrainTypes[i].name.empty())
      expected.emplace_back(h.world.terrainTypes[i].name, static_cast<int32_t>(i) + 1);
  EXPECT_EQ(rows, expected);
  EXPECT_GE(rows.size(), 3u);  // Plains, Marsh and Hills at least
}

TEST_F(MapEditorPanel, PickingATerrainAndSwitchingThePaintOnPaintsTheClickedHex) {
  // The row's value is the type's index plus one, so the action takes one off before it stores the
  // terrain.
  h.PickRow(kPanel, "TERRAIN", BindingValue::Number(5));  // "Hills", type 4
  EXPECT_EQ(Brush().brushTerrain, 4);
  EXPECT_EQ(Brush().terrainChoice, 4);
  h.Click(kPanel, "EDITING");
  h.Click(kPanel, "PAINT");
  EXPECT_EQ(Brush().flags & (brush_bits::kEditing | brush_bits::kPaintTerrain),
            brush_bits::kEditing | brush_bits::kPaintTerrain);

  // Cells are numbered row by row: row 3 times the width plus column 5 is the hex packed as (5, 3)
  // below.
  const uint32_t cell = 3 * h.world.map.Width() + 5;
  // If the hex were already of type 4, the check after the click would pass without any painting.
  ASSERT_NE(h.world.map.Cell(cell)->TerrainIndex(), 4);
  MapEditorClick(h.gui, h.world, PackHexPosition(5, 3), false);
  EXPECT_EQ(h.world.map.Cell(cell)->TerrainIndex(), 4);

  // A list that loses its row keeps the brush (no terrain -1).
  List("TERRAIN").Clear(false);
  // Reports a change with no row selected, which must be told apart from a pick.
  h.ChangeSelection(kPanel, "TERRAIN");
  EXPECT_EQ(Brush().brushTerrain, 4);
}

TEST_F(MapEditorPanel, EachSwitchSetsItsBrushBitsAndClearsThemAgain) {
  using namespace brush_bits;
  struct Case {
    const char* name;
    uint32_t bits;
    bool setWhenChecked;  // 72 and 74 set their bit while their box is off
  };
  const Case cases[] = {
      {"EDITING", kEditing, true},         {"PAINT", kPaintTerrain, true}, {"FILL", kFloodFill, true},
      {"SIX", kSixNeighbours, true},       {"OWNERS", kOwnerBytes, true},  {"SIDE", kSideField, true},
      {"ATLEAST", kSideAtLeastOne, false}, {"UP", kSideUp, true},          {"DOWN", kSideUp, false},
      {"AREA", kTheatreArea, true},        {"THEATRE", kTheatre, true},
  };
  for (const Case& c : cases) {
    // Starting from no bits shows that the click sets nothing but its own, and starting from
    // 0xFFFF that the second click clears nothing but its own. The box keeps its state while the
    // flags are overwritten, so the second click unchecks it.
    Brush().flags = 0;
    h.Click(kPanel, c.name);
    EXPECT_EQ(Brush().flags, c.setWhenChecked ? c.bits : 0u) << c.name << " on";
    Brush().flags = 0xFFFF;
    h.Click(kPanel, c.name);
    // An inverse switch clears its bit when checked and sets it when unchecked, so 0 stays 0 on
    // the first click and 0xFFFF stays 0xFFFF on the second.
    EXPECT_EQ(Brush().flags, c.setWhenChecked ? 0xFFFF & ~c.bits : 0xFFFFu) << c.name << " off";
  }
  // The loop clicked this box twice and left it off, so this click checks it and the next one
  // unchecks it.
  h.Click(kPanel, "SIDE");
  EXPECT_TRUE(Options().flagWords[1] & 0x80) << "the resource overlay shows while the side field is brushed";
  h.Click(kPanel, "SIDE");
  EXPECT_FALSE(Options().flagWords[1] & 0x80);
}

TEST_F(MapEditorPanel, TheModePagesSetTheBrushAsTheyOpen) {
  // Every low bit is set, and the mode and overlay are set against what the first page wants, so
  // each change it makes can be seen.
  Brush().flags = 0xFFFF;
  Brush().mode = kBrushModeUnits;
  Options().flagWords[1] |= 0x80;
  h.Find(kPanel)->RefreshObjectState(&h.Object(kPanel, "CELLS"));
  // The cells page clears bits 0x80, 0x04 and 0x02 and leaves the rest: 0xFFFF becomes 0xFF79.
  EXPECT_EQ(Brush().flags, 0xFFFFu & ~0x86u);
  EXPECT_EQ(Brush().mode, kBrushModeCells);
  EXPECT_FALSE(Options().flagWords[1] & 0x80);
  h.Find(kPanel)->RefreshObjectState(&h.Object(kPanel, "UNITS"));
  // The units page clears 0x01 as well, giving 0xFF78.
  EXPECT_EQ(Brush().flags, 0xFFFFu & ~0x87u);
  EXPECT_EQ(Brush().mode, kBrushModeUnits);
}

TEST_F(MapEditorPanel, TheSideListChoosesTheSideFieldAndTheUnitListTheType) {
  Pick("SIDES", 3);
  // One pick is stored in two ways: the row's 3 becomes side index 2, counted from zero, while
  // shownTerrain keeps the 3 itself.
  EXPECT_EQ(Brush().sideIndex, 2);
  EXPECT_EQ(Brush().shownTerrain, 3);
  Pick("UNITTYPES", 7);
  EXPECT_EQ(Brush().unitCode, 7);
  EXPECT_EQ(h.gui.pointerModes.placementUnitType, 0);  // no placement under way
  // A type other than 0 means a placement is under way. From then on a pick in the list must
  // change the type being placed along with the brush's.
  h.gui.pointerModes.placementUnitType = 7;
  Pick("UNITTYPES", 9);
  EXPECT_EQ(h.gui.pointerModes.placementUnitType, 9);
}

TEST_F(MapEditorPanel, TheCellFieldsWriteTheSelectedHexInTheEditorOnly) {
  HexCell& cell = *h.world.map.Cell(30);
  // Sets the bits above the 6-bit and 5-bit fields, so the checks show that typing a number keeps
  // them.
  cell.theatreArea = 0xC0;
  cell.theatre = 0xE0;
  h.ui.selectedHexCell = &cell;
  Type("OWNER", "3");
  Type("OCCUPY", "260");  // the low byte
  Type("SECOND", "5");
  Type("BYTE14", "99");  // 6 bits
  Type("BYTE15", "45");  // 5 bits
  EXPECT_EQ(cell.owner, 3);
  EXPECT_EQ(cell.occupancy, 4);
  EXPECT_EQ(cell.secondRegion, 5);
  // 99 is 0x63, whose low six bits are 0x23, so the byte becomes 0xE3. Likewise 45 is 0x2D, whose
  // low five bits are 0x0D, and the byte below becomes 0xED.
  EXPECT_EQ(cell.theatreArea, 0xC0 | (99 & 0x3F));
  EXPECT_EQ(cell.theatre, 0xE0 | (45 & 0x1F));
  EXPECT_EQ(Brush().ownerValue, 3u);
  EXPECT_EQ(Brush().byte6Value, 4u);
  EXPECT_EQ(Brush().secondValue, 5u);
  // The brush takes over the two bytes differently: byte 14 whole, with its upper bits (0xE3), but
  // byte 15 as the low five bits alone (13).
  EXPECT_EQ(Brush().byte14Value, cell.theatreArea);
  EXPECT_EQ(Brush().byte15Value, 45u & 0x1F);

  // The name goes to the hex under the pointer, cell 31, and not to the selected cell 30 that the
  // number fields write.
  h.ui.hoveredHexCell = h.world.map.Cell(31);
  Type("NAME", "Harbour");
  EXPECT_STREQ(h.world.PlaceName(h.world.map.Cell(31)->placeName), "Harbour");

  // In a game the map changes by commands only: the same fields write nothing.
  h.gui.mode = CGuiManager::kModeGame;
  Type("OWNER", "7");
  Type("NAME", "Elsewhere");
  EXPECT_EQ(cell.owner, 3);
  EXPECT_STREQ(h.world.PlaceName(h.world.map.Cell(31)->placeName), "Harbour");
}

TEST_F(MapEditorPanel, TheZoomBarZoomsByTheFourthPowerAboveTheMinimum) {
  CMapView& view = h.gui.mapView;
  // The minimum is added to the fourth power, so the bar's foot gives the minimum itself. The
  // maximum is set high enough not to limit the result.
  view.minimumZoom = 0.25f;
  view.maximumZoom = 100.0f;
  Cobslidebar& bar = dynamic_cast<Cobslidebar&>(h.Object(kPanel, "ZOOM"));
  bar.iMax = 2;
  bar.position = 0.75f;  // scaled 1.5
  h.ChangeSelection(kPanel, "ZOOM");
  // The bar's value is 2 times 0.75, or 1.5; its fourth power is 5.0625, and with the minimum the
  // zoom is 5.3125.
  EXPECT_FLOAT_EQ(view.zoom, 1.5f * 1.5f * 1.5f * 1.5f + 0.25f);
  // The target moves with the zoom, so the two agree as soon as the bar has moved.
  EXPECT_FLOAT_EQ(view.zoomTarget, view.zoom);
}

TEST_F(MapEditorPanel, TheAmountBarPacksTheHoveredHexsResourceAmount) {
  Cobslidebar& bar = dynamic_cast<Cobslidebar&>(h.Object(kPanel, "AMOUNT"));
  uint32_t& entry = *h.world.map.ValueEntry(40);
  // The low 16 bits hold the packed amount and the resource levels lie above them. Both start
  // non-zero, so a write that spills over or does nothing is noticed.
  entry = 0x00AB0000u | EncodeHexValue(120);
  h.ui.hoveredHexCell = h.world.map.Cell(40);
  struct Case {
    int32_t range;
    float position;
    uint32_t amount;  // what the packed code then holds
  };
  // The amount is the range times the position. For example, 100000 times 0.7 is 70000, whose six
  // low bits are lost in the packing: 1093 times 64 leaves 69952.
  const Case cases[] = {
      {1000, 0.5f, 500},                           // exact below 65,536 (to a multiple of 4)
      {100000, 0.7f, 70000u >> 6 << 6},            // beyond: 14 significant bits
      {1000, 0.0f, 0},                             // the bar's foot empties the hex
      {2000000000, 1.0f, DecodeHexValue(0xFFFF)},  // beyond the largest code: the largest
  };
  for (const Case& c : cases) {
    bar.iMax = c.range;
    bar.position = c.position;
    h.ChangeSelection(kPanel, "AMOUNT");
    EXPECT_EQ(DecodeHexValue(HexValueCode(entry)), c.amount) << c.range << " " << c.position;
    EXPECT_EQ(HexResourceLevels(entry), 0xABu) << "the resource levels stay";
  }
  h.gui.mode = CGuiManager::kModeGame;
  // In the editor this would give 250. The entry must still hold the largest code, left by the
  // last case above.
  bar.iMax = 1000;
  bar.position = 0.25f;
  h.ChangeSelection(kPanel, "AMOUNT");
  EXPECT_EQ(DecodeHexValue(HexValueCode(entry)), DecodeHexValue(0xFFFF)) << "a game's map changes by commands only";
}

// A map painted and given a structure in the editor, then saved (35), reads back equal: its cells
// and their values from the ".MAPX", its structures from the ".OOF".
TEST_F(MapEditorPanel, AnEditedMapSavedReadsBackEqual) {
  TempFolder folder;
  // Saving and loading use paths relative to the current folder. Being declared second, this goes
  // out of scope first, while the folder still exists.
  ScopedCurrentFolder current(folder.path());
  CWorld& world = h.world;
  h.PickRow(kPanel, "TERRAIN", BindingValue::Number(5));  // "Hills", type 4
  h.Click(kPanel, "EDITING");
  h.Click(kPanel, "PAINT");
  MapEditorClick(h.gui, world, PackHexPosition(5, 3), false);
  ASSERT_EQ(world.map.CellAt(PackHexPosition(5, 3))->TerrainIndex(), 4);

  int structureType = 0;
  // Type 0 is passed over so that 0 can mean that no structure type was found; the loop stops at
  // the first one.
  for (size_t n = 1; n < world.unitTypes.size() && structureType == 0; ++n)
    if (world.unitTypes[n].typeFlags & unit_type_flags::kStructure) structureType = static_cast<int>(n);
  ASSERT_NE(structureType, 0);
  // Replaces the flags set by the two clicks, so painting is off and the next click on the map
  // places a unit instead.
  Brush().flags = brush_bits::kEditing;
  Brush().mode = kBrushModeUnits;
  Brush().unitCode = structureType;
  const uint32_t placedAt = PackHexPosition(6, 3);
  // Takes a hex that lies on the map, as the cell index is used without a test for an empty
  // result.
  const auto structuresAt = [](CWorld& w, uint32_t hex) {
    std::vector<int> types;
    w.ForEachUnitOnHex(*w.map.CellIndexOf(hex), [&](CUnitList& unit) {
      if (unit.IsLive() && (unit.rec.flags & unit_flags::kStructure)) types.push_back(unit.rec.typeNumber);
      return true;
    });
    return types;
  };
  // The hex may hold structures already, so the click is judged by one more than before and not by
  // a count of one.
  const std::vector<int> placed = structuresAt(world, placedAt);
  MapEditorClick(h.gui, world, placedAt, false);
  ASSERT_EQ(structuresAt(world, placedAt).size(), placed.size() + 1);

  // The name must be set before the key is pressed: it names both files, and a map without one is
  // not written.
  world.mapInfo.SetMapName("Edited");
  h.HotKey(35);

  CWorld read;
  ASSERT_EQ(LoadMapxFile(read, "Edited"), kResultOk);
  // The loop below uses one index for both worlds, so it may run only if they have the same number
  // of cells.
  ASSERT_EQ(read.map.CellCount(), world.map.CellCount());
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    // The place name is an index into each world's own table of names.
    EXPECT_EQ(std::memcmp(read.map.Cell(cell), world.map.Cell(cell), offsetof(HexCell, placeName)), 0) << cell;
    // The byte comparison above stops at the place name, so these two fields are compared by
    // themselves.
    EXPECT_EQ(read.map.Cell(cell)->theatreArea, world.map.Cell(cell)->theatreArea) << cell;
    EXPECT_EQ(read.map.Cell(cell)->theatre, world.map.Cell(cell)->theatre) << cell;
    EXPECT_EQ(*read.map.ValueEntry(cell), *world.map.ValueEntry(cell)) << cell;
  }

  // The read world needs the type table before its structures are read and compared, because the
  // function below looks up each unit's type by number. The flags are enough to tell structures
  // from other units.
  read.unitTypes.resize(world.unitTypes.size());
  for (size_t n = 0; n < world.unitTypes.size(); ++n) read.unitTypes[n].typeFlags = world.unitTypes[n].typeFlags;
  ASSERT_EQ(ReadStructureList(read, "Edited"), kResultOk);
  // Every structure of the edited map, the placed one among them, where it was.
  const auto structures = [](CWorld& w) {
    // Each structure becomes its type, column and row, and the list is sorted, so the order in
    // which the two worlds hold their units does not matter.
    std::vector<std::array<int, 3>> found;
    w.ForEachUnit([&](CUnitList& unit) {
      const bool structure = (w.unitTypes[unit.rec.typeNumber].typeFlags & unit_type_flags::kStructure) != 0;
      if (structure && !(unit.rec.flags & unit_flags::kDead))
        found.push_back({unit.rec.typeNumber, unit.rec.column, unit.rec.row});
      return true;
    });
    std::sort(found.begin(), found.end());
    return found;
  };
  EXPECT_EQ(structures(read), structures(world));
}

// The editor's hot keys run the panel's actions: Ctrl+F (64, with no check box of its own) switches
// the flood fill on and off, and the panel's box shows it; Del (28) clears the selected hex, in the
// editor only; Ctrl+S (35) writes the map and its structures; Esc (36) leaves with a backup.
TEST_F(MapEditorPanel, TheEditorsKeysSwitchTheFillClearTheHexSaveTheMapAndLeave) {
  using namespace brush_bits;
  // The fixture's own FILL box has no display number, so a second panel is opened whose box both
  // runs 64 and shows its bit.
  h.Write({.name = "T_SHOWN", .objects = {{.name = "FILLBOX", .action = 64, .flags = kSwitch, .display = 64}}});
  h.Open("T_SHOWN");
  Cobjects& box = h.Object("T_SHOWN", "FILLBOX");
  for (const bool on : {true, false}) {
    h.HotKey(64);
    EXPECT_EQ((Brush().flags & kFloodFill) != 0, on);
    // The key changes the brush alone; the box takes up the new state when its content is
    // refreshed.
    box.Owner()->RefreshObjectContent(&box);
    EXPECT_EQ(Cobjects::IsChecked(&box), on) << "the box shows the bit";
  }

  // A hex with units, a place name and a resource amount.
  uint32_t cell = 0;
  int units = 0;
  // Finds the first live unit with a position other than 0 and ends the walk by returning false;
  // returning true goes on to the next unit.
  h.world.ForEachUnit([&](CUnitList& unit) {
    if (!unit.IsLive() || unit.Position() == 0) return true;
    cell = *h.world.map.CellIndexOf(unit.Position());
    return false;
  });
  h.world.ForEachUnitOnHex(cell, [&](CUnitList&) { return ++units, true; });
  // Guards the checks below: if no unit was found, cell is still 0, and clearing an empty hex
  // would prove nothing.
  ASSERT_GT(units, 0);
  h.world.SetHexPlaceName(cell, "Harbour");
  *h.world.map.ValueEntry(cell) |= 0x1234;
  // Turns the cell index back into a position: the remainder by the map's width is the column and
  // the quotient is the row.
  const uint32_t position =
      PackHexPosition(static_cast<int>(cell % h.world.map.Width()), static_cast<int>(cell / h.world.map.Width()));
  // As the key may read either the view centre or the selected hex, both are set to this one.
  SetViewCenter(h.world, HexColumn(position), HexRow(position));
  h.ui.selectedHexCell = h.world.map.Cell(cell);
  const auto unitsLeft = [&] {
    int left = 0;
    h.world.ForEachUnitOnHex(cell, [&](CUnitList& unit) { return left += unit.IsLive(), true; });
    return left;
  };

  // The game is tried first, while the units are still there; after the editor's key there would
  // be nothing left to keep.
  h.gui.mode = CGuiManager::kModeGame;  // a game's hex changes by commands alone
  h.HotKey(28);
  EXPECT_EQ(unitsLeft(), units);
  h.gui.mode = CGuiManager::kModeMapEditor;
  h.HotKey(28);
  EXPECT_EQ(unitsLeft(), 0);
  EXPECT_STREQ(h.world.PlaceName(h.world.map.Cell(cell)->placeName), "");
  // Looks at the low 16 bits alone, where the amount is packed; the resource levels above them are
  // not part of this check.
  EXPECT_EQ(*h.world.map.ValueEntry(cell) & 0xFFFFu, 0u);

  TempFolder folder;
  // With the MAPS folder in place, the missing file below is due to the empty name and not to a
  // missing folder.
  std::filesystem::create_directories(folder.path() / "MAPS");
  ScopedCurrentFolder current(folder.path());
  h.world.mapInfo.SetMapName("");
  h.HotKey(35);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "MAPS" / ".MAPX")) << "a map without a name is not written";
  h.world.mapInfo.SetMapName("Edited");
  h.HotKey(35);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "MAPS" / "Edited.MAPX"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "MAPS" / "Edited.OOF"));

  // Created just before the key, so the record holds what this key asked for and nothing from the
  // steps above.
  RecordingProgramRequests requests;
  h.HotKey(36);
  EXPECT_EQ(requests.calls, std::vector<std::string>{"RequestQuit"});
}

}  // namespace map_editor_panel_test
