// The screens on the road from the main menu into a game and back, as the program loads them from
// content/: each key object is where the screen actions and the content refresh look for it, by
// name, with the action id, display id, parameter and binding slot that drive it; the lists name
// row and header screens that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/hap_files.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace road_screens_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;

struct KeyObject {
  const char* screen;
  const char* object;
  int32_t action;
  int32_t display;
  int32_t udef = 0;
  uint8_t slot = 0;           // the binding slot byte
  const char* userText = "";  // a list's row screen, a button's popup
  const char* headerScreen = "";
};

const KeyObject kKeyObjects[] = {
    // The main menu.
    {"FRAME", "SinglePlayer", 1789, 0, 0},
    {"FRAME", "Campaign", 2200, 0, 1},
    {"FRAME", "Multiplayer", 1602, 0},
    {"FRAME", "Quit", 13, 0},
    {"FRAME", "Options", 1115, 0},
    {"FRAME", "Tutorial", 1606, 0, 1, 1},  // the chosen chapter, else the first
    {"FRAME", "TutorialList", 1605, 1605, 0, 1},
    {"FRAME", "StartTutorial", 1606, 0, 0, 1},
    // The multiplayer menu.
    {"LOB", "PlayerName", 1570, 1570},
    {"LOB", "SearchLan", 1502, 0},
    {"LOB", "HostList", 1501, 1501},  // a picked game is the one Join joins
    {"LOB", "HostAddress", 1512, 1512},
    {"LOB", "Status", 0, 1500},
    {"LOB", "Host", 1505, 0},
    {"LOB", "Join", 1506, 0},
    {"LOB", "Back", 1261, 0, 1},
    // The single-player lobby.
    {"LOB_SCN", "ScenarioList", 1534, 1534, 0, 0, "", "LOB_SCNHDR"},
    {"LOB_SCN", "SavedGames", 1523, 1523},
    {"LOB_SCN", "RegionList", 1520, 1520, 0, 0, "LOB_REGROW"},
    {"LOB_SCN", "FocusRegion", 0, 2413},
    {"LOB_SCN", "Difficulty", 1668, 1668},
    {"LOB_SCN", "Difficulty4", 0, 1671, 4},
    {"LOB_SCN", "DifficultyName", 0, 1553},
    {"LOB_SCN", "Resources", 1669, 1669},
    {"LOB_SCN", "ResourcesName", 0, 1554},
    {"LOB_SCN", "Resources2", 0, 1672, 2},
    {"LOB_SCN", "Funds", 1670, 1670},
    {"LOB_SCN", "FundsName", 0, 1558},
    {"LOB_SCN", "Funds3", 0, 1673, 3},
    {"LOB_SCN", "Length", 1720, 1720},
    {"LOB_SCN", "LengthName", 0, 1719},
    {"LOB_SCN", "Length12", 0, 1724, 12},
    {"LOB_SCN", "FogOfWar", 1703, 1703},
    // The government taken on entering the game: the entry worth t - 1 stores type t, named by 1508.
    {"LOB_SCN", "Government", 0, 0, -1},
    {"LOB_SCN", "Government3", 1504, 1508, 2},
    {"LOB_SCN", "Government7", 1504, 1508, 6},
    {"LOB_SCN", "Start", 1521, 1521},
    {"LOB_SCN", "Back", 1261, 0, 0},
    // The campaign page.
    {"LOB_CAM", "ScenarioList", 1534, 1534},
    {"LOB_CAM", "RegionList", 1520, 1520, 0, 0, "LOB_REGROW"},
    {"LOB_CAM", "Government1", 1504, 1508, 0},
    {"LOB_CAM", "Start", 1521, 1521},
    {"LOB_CAM", "Back", 1261, 0, 0},
    // The multiplayer lobby and its pages.
    {"LOB_MUL1", "Seat1", 0, 1456, 1},
    {"LOB_MUL1", "SeatWaiting3", 0, 1452, 3},
    {"LOB_MUL1", "SeatPlaying3", 0, 1453, 3},
    {"LOB_MUL1", "SeatFlag8", 0, 1473, 8},
    {"LOB_MUL1", "SeatReady2", 0, 1547, 2},
    {"LOB_MUL1", "PlayerList", 1519, 1519},
    {"LOB_MUL1", "ScenarioList", 1534, 1534},
    {"LOB_MUL1", "RegionList", 1520, 1520, 0, 0, "LOB_REGROW"},
    {"LOB_MUL1", "PageTabs", 1510, 1511},
    {"LOB_MUL1", "Assign", 1535, 1509},
    {"LOB_MUL1", "Page", 0, 1510},
    {"LOB_MUL1", "ChatLog", 0, 1516},
    {"LOB_MUL1", "ChatEntry", 1515, 1515},
    {"LOB_MUL1", "Ready", 1517, 1517},
    {"LOB_MUL1", "Start", 1518, 1518},
    {"LOB_MUL1", "Back", 1261, 0, 1},
    {"LOB_MUL1B1", "Difficulty", 1668, 1668},
    {"LOB_MUL1B2", "Allies", 1713, 1713},
    {"LOB_MUL1B3", "SessionName", 1513, 1513},
    {"LOB_MUL1B4", "Assign", 1535, 1509},
    {"MULTIWAIT1", "PlayerList", 0, 1519},
    {"MULTIWAIT1", "Leave", 1392, 0},
    // The game's frame and its popups.
    {"GAM_ROOT", "Menu", 1935, 0},
    {"GAM_ROOT", "Pause", 1302, 1302},
    {"GAM_ROOT", "Slower", 1142, 0},
    {"GAM_ROOT", "Faster", 1143, 0},
    {"GAM_ROOT", "Speed", 1301, 1301},
    {"GAM_ROOT", "Speed6", 0, 1303, 5},
    {"GAM_ROOT", "ALERTBOX", 0, 63, 1},  // kept at the middle of the top edge
    {"POP_QUIT", "Resume", 1302, 0},
    {"POP_QUIT", "Save", 12, 0, 0, 0, "POP_SAVE"},
    {"POP_QUIT", "QuickSave", 1140, 0},
    {"POP_QUIT", "Leave", 1392, 0},
    {"POP_QUIT", "Quit", 3, 0},
    {"POP_SAVE", "SaveName", 1424, 1424},
    {"POP_SAVE", "SavedGames", 1523, 1523},
    {"POP_SAVE", "Save", 1424, 0},
    {"POP_SAVE", "QuickSave", 1140, 0},
    {"POP_SAVE", "Message", 0, 1266},  // why the game was not saved
    // The options.
    {"POP_SETTINGS", "Sizes", 1796, 1796},
    {"POP_SETTINGS", "Size4", 0, 1797, 4},
    {"POP_SETTINGS", "SizeNow", 0, 1798},
    {"POP_SETTINGS", "Windowed", 1800, 1800},
    {"POP_SETTINGS", "Music", 1201, 1201, 1},
    {"POP_SETTINGS", "Grid", 1200, 1200, 37},
    {"POP_SETTINGS", "Done", 14, 0},
    {"POP_CHAT", "ChatLog", 0, 1516},
    {"POP_CHAT", "ChatEntry", 841, 841},
    {"POP_CONSOLE", "ConsoleLine", 1116, 841},  // takes the keys at once
    {"POP_CONSOLE", "Close", 14, 0},
    {"CHAT", "Lines", 0, 828},
    {"POP_TIP", "TipText", 0, 1432},
    {"POP_TIP", "Next", 830, 0, 1},
    {"POP_TIP", "Previous", 830, 0, 0},
    {"POP_TIP", "GoThere", 1438, 1438},
    {"POP_TIP", "NoTips", 1431, 1431},
    {"POP_TUT", "StepTitle", 0, 1915},
    {"POP_TUT", "StepBody", 0, 1917},
    {"POP_TUT", "StepWaits", 0, 1916},
    // Their slot byte 'b' lets them take clicks while the tutorial holds every other click.
    {"POP_TUT", "Continue", 1919, 1919, 1, 'b'},
    {"POP_TUT", "End", 1919, 0, 0, 'b'},
    {"GAM_ROOT", "TutorialFrame", 0, 0},
    {"ALERT", "Close", 14, 0},
    {"POP_BZ", "Close", 14, 0},
    {"POP_BZ", "Priority", 2230, 2230},
    {"POP_BZ", "Focus", 2231, 2231},
    {"POP_TH", "Close", 14, 0},
    {"POP_TH", "Priority", 2232, 2232},
    {"POP_TH", "Espionage", 2235, 2235},
    {"POP_SCO", "Close", 14, 0},
    {"POP_HOTKEY", "Close", 14, 0},
    {"GAM_ROOT", "Reserve", 12, 0, 0, 0, "POP_RESERVE"},
    {"GAM_ROOT", "Orders", 12, 0, 0, 0, "POP_ORDERS"},
    {"POP_RESERVE", "ReserveList", 565, 1056, 0, 2, "RESERVEROW"},
    {"POP_RESERVE", "Deploy", 677, 0, 0, 2},
    {"POP_RESERVE", "DeployAll", 1026, 0},
    {"POP_RESERVE", "NotReadyList", 565, 565, 0, 0, "RESERVEROW"},
    {"RESERVEROW", "UnitLabel", 0, 423},
    {"RESERVEROW", "UnitType", 0, 424},
    {"POP_ORDERS", "UnitOrders", 1691, 1525, 0, 3},
    {"POP_ORDERS", "HexOrders", 1691, 1526, 0, 3},
    {"POP_ORDERS", "Give", 2060, 0, 0, 3},
    {"POP_ORDERS", "NextOrder", 2176, 0},
    {"POP_ORDERS", "Stop", 1650, 0},
    {"POP_ORDERS", "Hotspot", 1851, 0},
    {"POP_UNIT", "TypeName", 0, 424, 0, 8},
    {"POP_UNIT", "Cost", 0, 440, 0, 8},
    {"POP_MIS", "TypeName", 0, 424, 0, 8},
    {"POPUPMENU", "Choices", 1572, 0},
    {"POPUPMENUMAP", "Choices", 1572, 19},
    {"POPUPMENUMAPB", "Choices", 1572, 19},
    {"POPUPMENUMAPF", "Choices", 1572, 19},
    {"POPUPMENUMAPH", "Choices", 1572, 19},
    {"POPUPMENUMAPT", "Choices", 1927, 1927, 0, 0, "POPUPMENUMAPU_R"},
};

class RoadScreens : public testing::Test {
 protected:
  RoadScreens() { screens_.folder = (kContent / "HAPS").string() + "/"; }
  CHap* Load(const std::string& name) { return FindHap(screens_, name); }

 private:
  ScreenList screens_;
};

TEST_F(RoadScreens, KeyObjectsCarryTheIdsThatDriveThem) {
  for (const KeyObject& key : kKeyObjects) {
    SCOPED_TRACE(std::string(key.screen) + " " + key.object);
    CHap* screen = Load(key.screen);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->root, nullptr);
    Cobjects* object = screen->root->FindByName(key.object, kUnlimitedDepth);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->action, key.action);
    EXPECT_EQ(object->data, key.display);
    EXPECT_EQ(object->udef, key.udef);
    EXPECT_EQ(object->udefxc[3], key.slot);
    EXPECT_EQ(object->UserText(), key.userText);
    if (key.userText[0] != '\0') {
      EXPECT_NE(Load(key.userText), nullptr) << "the screen its text names";
    }
    if (auto* list = dynamic_cast<Coblistbox*>(object)) {
      EXPECT_EQ(list->headerHap, key.headerScreen);
      if (key.headerScreen[0] != '\0') {
        EXPECT_EQ(list->headerScreen, Load(key.headerScreen));
      }
    }
  }
}

// The screens' code finds objects by name, comparing the first 12 characters: every named object of
// every screen in content/ is the one its name finds.
TEST_F(RoadScreens, EveryNamedObjectIsTheOneItsNameFinds) {
  for (const auto& entry : fs::directory_iterator(kContent / "HAPS")) {
    if (entry.path().extension() != ".HAPX") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    CHap* screen = Load(name);
    ASSERT_NE(screen, nullptr);
    screen->root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& object) {
      if (object.name.empty()) return;
      EXPECT_EQ(screen->root->FindByName(object.name, kUnlimitedDepth), &object) << object.name;
    });
  }
}

// The game menu and the popup menus close after any choice; the other popups stay until closed.
TEST_F(RoadScreens, MenusThatCloseOnAChoiceAreMarkedPopupMenus) {
  const struct {
    const char* screen;
    bool popupMenu;
  } cases[] = {{"POP_QUIT", true},  {"POPUPMENU", true},   {"POPUPMENUMAPT", true},
               {"POP_SAVE", false}, {"MULTIWAIT1", false}, {"LOB_SCN", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    CHap* screen = Load(c.screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ((screen->hapFlags & hap_flags::kPopupMenu) != 0, c.popupMenu);
  }
}

// A nation row names the region the row stands for (its screen's open parameter); the scenario
// list's header covers "Scenarios" with "Your own scenarios" for the player's group (value above 0).
TEST_F(RoadScreens, RowScreensBindTheirRowsValue) {
  const struct {
    const char* screen;
    const char* object;
    int32_t display;
    int byte;
  } cases[] = {{"LOB_REGROW", "RegionName", 102, 0}, {"LOB_SCNHDR", "Custom", 1606, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    CHap* screen = Load(c.screen);
    ASSERT_NE(screen, nullptr);
    Cobjects* object = screen->root->FindByName(c.object, kUnlimitedDepth);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->data, c.display);
    EXPECT_EQ(object->udefxc[static_cast<size_t>(c.byte)], 'c');
  }
}

// A text the game fills (a display id over an empty text) has room for it: a text is cut to its
// object's capacity, and one of none showed nothing (the lobby's nation names, the chosen nation).
TEST_F(RoadScreens, TextsTheGameFillsHaveRoomForALine) {
  for (const auto& entry : fs::directory_iterator(kContent / "HAPS")) {
    if (entry.path().extension() != ".HAPX") continue;
    CHap* screen = Load(entry.path().stem().string());
    ASSERT_NE(screen, nullptr) << entry.path();
    ForEachStoredObject(*screen->root, [&](Cobjects& object) {
      auto* text = dynamic_cast<Cobstring*>(&object);  // an edit field's capacity is what it takes
      if (text == nullptr || object.type != gui_type::kString || object.data == 0 || !text->text.text.empty()) return;
      EXPECT_GE(text->text.length, 16) << screen->name << " " << object.name;
    });
  }
}

}  // namespace road_screens_test
