// The road from the map's hex menu to a zone setting: the menu (its open parameter 1, the hex menu)
// lists its "MENUMAP" entry for the selected hex, picking the entry opens the zone's popup, and a
// choice there goes out as a game command.
#include <gtest/gtest.h>

#include <vector>

#include "gui/interface_tables.h"
#include "shell_support/screen_harness.h"
#include "world/command_codes.h"

namespace {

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

}  // namespace
