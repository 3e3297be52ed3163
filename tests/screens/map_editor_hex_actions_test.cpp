// The map editor's actions on the selected hex and the map's files, on the screen harness: each id
// as a table row of what it changes in the map, the world or the editor; in a game the same ids
// leave the map alone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "mapview/map_editor_brush.h"
#include "platform/app_settings.h"
#include "regions/technology_table.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/recording_program_requests.h"
#include "shell_support/screen_harness.h"
#include "support/placeable_centre.h"
#include "units/deploy_new_units.h"
#include "world/cell_position.h"
#include "world/hex_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace map_editor_hex_actions_test {

// Adds one for each unit whose IsLive() holds, so a unit still linked to the hex but no longer
// live does not count. The callback returns true to keep the walk going to the end of the hex's
// units.
int LiveUnitsOn(CWorld& world, uint32_t cell) {
  int count = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    count += unit.IsLive();
    return true;
  });
  return count;
}

// Public: the table's rows reach the fixture through a reference to it.
class MapEditorHexActions : public testing::Test {
 public:
  // The order matters: PlaceableCell needs the region and a type already made placeable, and
  // Select needs the cell. The type is the last in the table, so its number is the count less one.
  // If no hex fits, cell falls back to 0, and the tests that place a structure then stop on their
  // own assertions.
  MapEditorHexActions() {
    h.gui.mode = CGuiManager::kModeMapEditor;
    region = LocalRegionIndex(h.world);
    type = static_cast<int>(UnitTypeTableCount(h.world)) - 1;
    MakePlaceableCentre(h.world.unitTypes[static_cast<size_t>(type)]);
    cell = PlaceableCell(h.world, region, type).value_or(0);
    Select(cell);
  }
  // The settings behind App() outlive the fixture, so the flag one test switches on is cleared
  // here, even when that test ends early on a failed assertion.
  ~MapEditorHexActions() override { App().SetFlag(settings_bits::kMapeditNoAutoBackup, false); }

  // The selection is held twice, as the world's view centre and as the interface's hex pointer.
  // Both are set to the same hex so that an action reading either one finds it. The member cell is
  // left as it was.
  void Select(uint32_t index) {
    const uint32_t hex = CellPosition(h.world.map, index);
    SetViewCenter(h.world, HexColumn(hex), HexRow(hex));
    h.ui.selectedHexCell = h.world.map.Cell(index);
  }
  HexCell& Cell() { return *h.world.map.Cell(cell); }
  CUnitList* Centre() { return FindStructureOnHex(h.world, cell, kHexCentrePosition); }
  // A structure at the hex's centre, placed as the editor's place button does.
  CUnitList* PlaceCentre() {
    // The type stays in the brush afterwards, so a case that needs an empty brush relies on the
    // reset in the loop. The result is null if the key placed nothing, and the structure already
    // standing there if the centre was taken.
    h.gui.mapEditor.unitCode = type;
    h.HotKey(57, kHexCentrePosition);
    return Centre();
  }

  // A unit of the first named type that is no structure, entering the hex as a new unit does.
  void DeployMobileUnit() {
    // Type 0 is not tried. If no type fits, the loop ends without deploying anything, which the
    // caller's count of three units would show.
    for (int t = 1; t < static_cast<int>(UnitTypeTableCount(h.world)); ++t) {
      const UnitType& candidate = h.world.unitTypes[static_cast<size_t>(t)];
      if ((candidate.typeFlags & unit_type_flags::kStructure) != 0 || candidate.name.empty()) continue;
      DeployNewUnits(h.world, region, t, 1, CellPosition(h.world.map, cell));
      return;
    }
  }

  // Declared before the harness, so it is built first and destroyed last, and can record requests
  // for the harness's whole life.
  RecordingProgramRequests requests;
  ScreenHarness h;
  int region = 0;
  int type = 0;
  uint32_t cell = 0;
};

TEST_F(MapEditorHexActions, EachActionChangesTheSelectedHexOrTheEditorAsItsTableSays) {
  struct Case {
    const char* what;
    // Runs after the loop has reset the hex and the brush, and before the key is pressed. An
    // ASSERT that fails in here leaves this function alone: the key is still pressed and the check
    // still runs.
    std::function<void(MapEditorHexActions&)> arrange;
    int32_t action;
    int32_t udef;
    std::function<void(MapEditorHexActions&)> check;
  };
  // Captures by value, because the function it returns runs long after setLayer's own arguments
  // are gone.
  const auto setLayer = [](uint8_t value, uint8_t flags) {
    return [=](MapEditorHexActions& t) {
      t.Cell().linkSlots[0] = value;
      t.Cell().confirmedLinkFlags = flags;
    };
  };
  // The key must leave the hex and the brush with the same layer value, so both are compared.
  const auto layerIs = [](uint8_t value) {
    return [=](MapEditorHexActions& t) {
      EXPECT_EQ(t.Cell().linkSlots[0], value);
      EXPECT_EQ(t.h.gui.mapEditor.layerValue, value);
    };
  };
  const std::vector<Case> cases = {
      {"28 takes all three units off the hex",
       [](auto& t) {
         t.PlaceCentre();
         t.DeployMobileUnit();
         t.DeployMobileUnit();
         ASSERT_EQ(LiveUnitsOn(t.h.world, t.cell), 3);
       },
       28, 0, [](auto& t) { EXPECT_EQ(LiveUnitsOn(t.h.world, t.cell), 0); }},
      {"57 without a unit type places nothing", [](auto&) {}, 57, 6,
       [](auto& t) { EXPECT_EQ(LiveUnitsOn(t.h.world, t.cell), 0); }},
      {"57 places one structure of the editor's type at the centre",
       [](auto& t) { t.h.gui.mapEditor.unitCode = t.type; }, 57, 6,
       [](auto& t) {
         ASSERT_NE(t.Centre(), nullptr);
         EXPECT_EQ(t.Centre()->rec.typeNumber, t.type);
         EXPECT_EQ(t.Centre()->rec.owner, t.region);
       }},
      {"57 places nothing where a unit of that kind stands",
       [](auto& t) {
         t.PlaceCentre();
         ASSERT_EQ(LiveUnitsOn(t.h.world, t.cell), 1);
       },
       57, 6, [](auto& t) { EXPECT_EQ(LiveUnitsOn(t.h.world, t.cell), 1); }},
      {"30 takes the picked unit off and moves the list on",
       [](auto& t) { t.h.gui.mapEditor.pickedUnit = t.PlaceCentre(); }, 30, 0,
       [](auto& t) {
         // The key drops the brush's pointer along with the unit, and the flag tells the panel's
         // list to choose another row at its next refresh.
         EXPECT_EQ(t.Centre(), nullptr);
         EXPECT_EQ(t.h.gui.mapEditor.pickedUnit, nullptr);
         EXPECT_TRUE(t.h.gui.mapEditor.flags & brush_bits::kPickNextRow);
       }},
      {"30 leaves a picked unit that stands elsewhere",
       [](auto& t) {
         t.h.gui.mapEditor.pickedUnit = t.PlaceCentre();
         // Moves the selection alone: t.cell still names the first hex, so Centre() below looks
         // where the structure stands. The next case selects the first hex again.
         t.Select(t.cell + 1);
       },
       30, 0,
       [](auto& t) {
         EXPECT_NE(t.Centre(), nullptr);
         EXPECT_FALSE(t.h.gui.mapEditor.flags & brush_bits::kPickNextRow);
       }},
      {"85 clears the second link layer only",
       [](auto& t) { t.Cell().linkSlots[0] = t.Cell().linkSlots[1] = hex_link_bits::kInUse | 3; }, 85, 1,
       [](auto& t) {
         // The key's second number is the index of the layer to clear, here 1, so slot 0 must keep
         // its value.
         EXPECT_EQ(t.Cell().linkSlots[1], 0);
         EXPECT_NE(t.Cell().linkSlots[0], 0);
       }},
      {"85 with a layer beyond 1 clears nothing",
       [](auto& t) { t.Cell().linkSlots[0] = t.Cell().linkSlots[1] = hex_link_bits::kInUse | 3; }, 85, 2,
       [](auto& t) { EXPECT_NE(t.Cell().linkSlots[0] & t.Cell().linkSlots[1], 0); }},
      {"88 with 9 picks the centre and the structure there", [](auto& t) { t.PlaceCentre(); }, 88, 9,
       [](auto& t) {
         EXPECT_EQ(t.h.ui.selectedPlacedKind, 6);
         EXPECT_EQ(t.h.ui.selectedPlacedUnit, t.Centre());
       }},
      {"88 with -2 picks kind 0, where nothing stands", [](auto&) {}, 88, -2,
       [](auto& t) {
         EXPECT_EQ(t.h.ui.selectedPlacedKind, 0);
         EXPECT_EQ(t.h.ui.selectedPlacedUnit, nullptr);
       }},
      {"689 up from 15 wraps to 0", setLayer(15, 0), 689, 1, layerIs(0)},
      {"689 down from 0 wraps to 15", setLayer(0, 0), 689, 0, layerIs(15)},
      {"689 leaves a layer with flags", setLayer(7, 0x10), 689, 1,
       [](auto& t) { EXPECT_EQ(t.Cell().linkSlots[0], 7); }},
      {"61 gives the hex its region's home theatre",
       [](auto& t) {
         CRegion& r = *t.h.world.PlayerRegion(t.region);
         r.theatreHome = 9;
         r.regionId = 317;  // as an unset map names it: hundreds 3 (occupancy byte), 17 (owner byte)
         t.Cell().owner = 17;
         t.Cell().occupancy = 3;
         // Starts at 0 so that the 9 found afterwards can only have come from the key.
         t.Cell().theatre = 0;
       },
       61, 0, [](auto& t) { EXPECT_EQ(t.Cell().theatre, 9); }},
      {"38 names the timed backup after the map", [](auto& t) { t.h.world.mapInfo.SetMapName("Isles"); }, 38, 0,
       [](auto& t) { EXPECT_EQ(t.h.gui.autoSaveName, "BACKUPS\\AUTOSAVEIsles"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapEditorHexActions& t = *this;
    // The cases share one world, so units left by the case before are removed first. Other hex
    // fields are not reset: a case that reads one sets it in its own arrange step.
    RemoveUnitsOfCell(h.world, cell);
    Select(cell);
    // A fresh brush has no unit type, picked unit or flags. The case that presses 57 without a
    // type depends on this, as an earlier case has set one.
    h.gui.mapEditor = MapEditorSettings{};
    h.ui.selectedPlacedKind = 0;
    h.ui.selectedPlacedUnit = nullptr;
    c.arrange(t);
    h.HotKey(c.action, c.udef);
    c.check(t);
  }
}

TEST_F(MapEditorHexActions, InAGameTheHexActionsLeaveTheMapAlone) {
  CUnitList* centre = PlaceCentre();
  ASSERT_NE(centre, nullptr);
  h.gui.mapEditor.pickedUnit = centre;
  // Non-zero layers would show a clearing by 85 or a step by 689. The flags are zero because 689
  // leaves a flagged layer alone in the editor too, which would hide a missing mode check.
  Cell().linkSlots[0] = Cell().linkSlots[1] = 5;
  Cell().confirmedLinkFlags = 0;
  const HexCell before = Cell();
  // Switched only now, since PlaceCentre works through the editor's own key.
  h.gui.mode = CGuiManager::kModeGame;
  // The first pair gives the list its element type, and the bare braces after it are converted to
  // that type.
  for (const auto& [action, udef] : {std::pair{28, 0}, {30, 0}, {57, 0}, {85, 0}, {689, 1}, {61, 0}, {37, 0}})
    h.HotKey(action, udef);
  EXPECT_EQ(std::memcmp(&Cell(), &before, sizeof(HexCell)), 0);
  EXPECT_EQ(LiveUnitsOn(h.world, cell), 1);
  // In the editor 37 asks for a reload, so an empty record shows that it too did nothing.
  EXPECT_TRUE(requests.calls.empty());
}

TEST_F(MapEditorHexActions, ReloadingKeepsABackupUnlessBackupsAreOff) {
  std::vector<std::string> backups;
  // Stands in for the writer of backups: it notes the name and returns 0, so the test needs no
  // folder.
  h.gui.writeMapBackup = [&](const char* name) {
    backups.emplace_back(name);
    return 0;
  };
  h.HotKey(37);
  EXPECT_EQ(backups, std::vector<std::string>{"BACKUPS\\AUTOBACKUPL"});
  EXPECT_EQ(requests.calls, std::vector<std::string>{"ReloadEditorMap"});

  App().SetFlag(settings_bits::kMapeditNoAutoBackup, true);
  h.HotKey(37);
  // Both records run on from the first press: one backup and one reload before, still one backup
  // but two reloads now.
  EXPECT_EQ(backups.size(), 1u) << "no backup";
  EXPECT_EQ(requests.calls.size(), 2u) << "but the reload";
}

// The panel's list of the selected hex's structures: it names what stands there, a row picked is
// the unit the remove button takes off, after which the list moves on; refreshing it again asks
// for no further refresh.
TEST_F(MapEditorHexActions, TheHexListNamesTheStructuresAndFollowsARemoval) {
  h.Write({.name = "T_HEXUNITS",
           .objects = {{.name = "UNITS", .action = 25, .type = gui_type::kListBox, .flags = 0, .display = 25}}});
  h.Open("T_HEXUNITS");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_HEXUNITS", "UNITS"));
  // refreshAll is cleared first, so if it is true afterwards this refresh has set it.
  const auto refresh = [&] {
    h.gui.refreshAll = false;
    h.Find("T_HEXUNITS")->RefreshContent();
  };
  CUnitList* centre = PlaceCentre();
  ASSERT_NE(centre, nullptr);
  refresh();
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.FirstRow()->BoundValue().As<CUnitList>(), centre);
  EXPECT_EQ(dynamic_cast<Cobstring&>(*list.FirstRow()).GetText(), std::string("--")) << "a type without a name";
  // The row is built from the type's name at refresh, so the new name shows only after the next
  // one.
  h.world.unitTypes[static_cast<size_t>(type)].name = "Fort";
  refresh();
  EXPECT_EQ(dynamic_cast<Cobstring&>(*list.FirstRow()).GetText(), std::string("Fort"));

  h.PickRow("T_HEXUNITS", "UNITS", BindingValue::Reference(centre));
  EXPECT_EQ(h.gui.mapEditor.pickedUnit, centre);
  h.HotKey(30);
  refresh();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(h.gui.mapEditor.pickedUnit, nullptr);
  // The refresh uses up the flag that key 30 set. With no row left to move to, the picked unit
  // stays null.
  EXPECT_FALSE(h.gui.mapEditor.flags & brush_bits::kPickNextRow);
  refresh();
  EXPECT_FALSE(h.gui.refreshAll);

  ASSERT_NE(PlaceCentre(), nullptr);
  refresh();
  ASSERT_EQ(list.RowCount(), 1);
  h.ui.selectedHexCell = nullptr;  // no hex: the list empties
  refresh();
  EXPECT_EQ(list.RowCount(), 0);
  // A second refresh of the emptied list must come to rest as well; if it asked for another each
  // time, the panel would refresh without end.
  refresh();
  EXPECT_FALSE(h.gui.refreshAll);
}

}  // namespace map_editor_hex_actions_test
