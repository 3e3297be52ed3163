// The road from the map's hex menu to a zone setting: the menu (its open parameter 1, the hex menu)
// lists its "MENUMAP" entry for the selected hex, picking the entry opens the zone's popup, and a
// choice there goes out as a game command.
#include <gtest/gtest.h>

#include <vector>

#include "gui/interface_tables.h"
#include "screens/view_centre_selection.h"
#include "shell_support/screen_harness.h"
#include "world/command_codes.h"
#include "world/unit.h"

namespace map_menu_road_test {

constexpr uint32_t kCell = 100;

class MapMenuRoad : public ::testing::Test {
 protected:
  MapMenuRoad() : savedMenu_(UiTables().menuMap) {}
  ~MapMenuRoad() override { UiTables().menuMap = savedMenu_; }

  ScreenHarness h;

 private:
  std::vector<MenuMapRow> savedMenu_;
};

TEST_F(MapMenuRoad, TheHexMenuLeadsToTheZonesSettings) {
  h.Write({.name = "T_ZONEROW", .objects = {{.name = "WORDS", .flags = 0}}});
  h.Write(
      {.name = "POPUPMENUMAP",
       .objects = {{.name = "CHOICES", .action = 1572, .type = gui_type::kListBox, .flags = 0x200051, .display = 19}},
       .popupMenu = true});
  FixtureScreen zone{.name = "POP_BZ"};
  zone.objects.push_back({.name = "PRIORITY", .action = 2230, .flags = object_flags::kGroup, .display = 2230});
  for (int32_t level = 0; level < 4; ++level)
    zone.objects.push_back({.name = "LEVEL" + std::to_string(level),
                            .value = level,
                            .flags = object_flags::kClickable | object_flags::kRadio,
                            .parent = "PRIORITY"});
  h.Write(zone);
  std::vector<MenuMapRow>& menu = UiTables().menuMap;
  menu.assign(kMenuMapRowCount, {});
  menu[4].name = "T_ZONEROW";
  menu[4].values[MenuMapRow::kMenu] = 1;
  menu[4].values[MenuMapRow::kAction] = 2173;  // the zone's popup (0) or the theatre's (1)
  menu[4].values[MenuMapRow::kActionValue] = 0;
  menu[4].flags = 0x1 | 0xF00000;  // its own row, on any hex
  h.ui.selectedHexCell = h.world.map.Cell(kCell);

  h.OpenPopup("POPUPMENUMAP", BindingValue::Number(1));
  h.PickRow("POPUPMENUMAP", "CHOICES", BindingValue::Number(4));
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAP"));
  ASSERT_TRUE(h.IsOpen("POP_BZ"));
  EXPECT_TRUE(h.sink.TakeCommands().empty());

  h.Click("POP_BZ", "LEVEL3");
  const std::vector<CGameCommand> posted = h.sink.TakeCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rec.code, command_code::kSetAreaSetting);
  EXPECT_EQ(posted[0].rec.arg1, 0);
  EXPECT_EQ(posted[0].rec.arg2, 3);
}

// Ctrl and a right click with units selected offer the orders for the hex ("POPUPMENUMAPO", menu
// 0): "Move here" (2060 with the move order's kind) sends the selected units to the selected hex as
// game commands, and the selection is done; an entry of kind 0 orders nothing.
TEST_F(MapMenuRoad, TheOrdersMenuMovesTheSelectedUnitsToTheHex) {
  h.Write({.name = "T_ORDERROW", .objects = {{.name = "WORDS", .flags = 0}}});
  h.Write(
      {.name = "POPUPMENUMAPO",
       .objects = {{.name = "CHOICES", .action = 1572, .type = gui_type::kListBox, .flags = 0x200051, .display = 19}},
       .popupMenu = true});
  std::vector<MenuMapRow>& menu = UiTables().menuMap;
  menu.assign(kMenuMapRowCount, {});
  for (const size_t row : {size_t{2}, size_t{3}}) {
    menu[row].name = "T_ORDERROW";
    menu[row].values[MenuMapRow::kMenu] = 0;
    menu[row].values[MenuMapRow::kAction] = 2060;
    menu[row].values[MenuMapRow::kActionValue] = row == 2 ? 1 : 0;  // move; no kind
    menu[row].flags = 0x1 | 0xF00000;
  }
  // A hex where units of the player stand is the selected one.
  h.world.ForEachUnit([&](CUnitList& unit) {
    if (!unit.IsLive() || unit.IsStructure() || unit.rec.owner != h.world.gameState.localSlot) return true;
    SetViewCenter(h.world, unit.rec.column, unit.rec.row);
    return false;
  });
  const std::vector<uint32_t> units = h.ui.OwnUnitsOnSelectedHex();
  ASSERT_FALSE(units.empty());
  const uint32_t place = h.ui.SelectedHex();
  for (const int32_t row : {3, 2}) {
    SCOPED_TRACE(row);
    for (uint32_t id : units) h.ui.SelectUnit(id, false, false);
    h.OpenPopup("POPUPMENUMAPO", BindingValue::Number(0));
    h.PickRow("POPUPMENUMAPO", "CHOICES", BindingValue::Number(row));
    EXPECT_FALSE(h.IsOpen("POPUPMENUMAPO"));
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    if (row == 3) {
      EXPECT_TRUE(posted.empty());
      continue;
    }
    ASSERT_FALSE(posted.empty());
    bool moved = false;
    for (const CGameCommand& command : posted)
      moved = moved || (command.rec.code == command_code::kIssueMoveOrder &&
                        static_cast<uint32_t>(command.rec.arg0) == place && command.rec.arg2 == 1);
    EXPECT_TRUE(moved) << "a move to the selected hex";
    EXPECT_TRUE(h.ui.unitSelection.Empty());
  }
}

}  // namespace map_menu_road_test
