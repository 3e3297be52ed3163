// Every screen the program can be asked to open by name is in content/: the screens the content's
// objects and hot keys name (an object's own text, a list's row and header screens, tooltip
// screens), and the screens the code opens on the program's road or for an action or display id
// that some object of the content carries. A name missing here is a button, a key or a refresh
// that opens nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/table_file.h"
#include "gui/gui_object.h"
#include "gui/hap_files.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "support/scoped_current_folder.h"

namespace screen_names_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;
const fs::path kSources = kContent.parent_path() / "src";

constexpr int32_t kOnTheRoad = 0;  // opened whatever the content holds
constexpr int32_t kNever = -1;     // opened by code that no object of the content reaches yet

// A screen the code opens by name, and what makes it open: an action id or a display id that an
// object of the content (or a hot key) must carry, or the program's own road.
struct CodeScreen {
  const char* name;
  int32_t action = kOnTheRoad;
  int32_t display = kOnTheRoad;
};

const CodeScreen kCodeScreens[] = {
    // Start-up, the menus and the lobbies.
    {"FRAME"},
    {"TITLEBAR"},
    {"ME_MAIN"},
    {"TOOLTIP"},
    {"TOOLTIPMAP"},
    {"BUILDERX"},
    {"LOB", 1602},
    {"LOB_SCN", 1789},
    {"LOB_CAM", 2200},
    {"LOB_MUL1"},
    {"MULTIWAIT1"},
    {"LOB_MUL1B1", 0, 1510},
    {"LOB_MUL1B2", 0, 1510},
    {"LOB_MUL1B3", 0, 1510},
    {"LOB_MUL1B4", 0, 1510},
    {"ESC_B1", 0, 1427},
    {"ESC_B2", 0, 1427},
    {"ESC_B3", 0, 1427},
    {"ESC_B4", 0, 1427},
    // The game and its notices.
    {"GAM_ROOT"},
    {"CHAT"},
    {"VICTORY"},
    {"POP_TIP"},
    {"POP_TUT", 1606},
    {"EMAIL"},
    {"POP_CONQUER"},
    {"POP_ELECT"},
    {"POP_UNI"},
    {"POP_VIC"},
    {"ALERT", 2106},
    {"ALERT", 2109},
    // The game's popups, by the actions that open them.
    {"POP_QUIT", 1935},
    {"POP_SAVE", 1140},
    {"POP_CHAT", 1950},
    {"POP_SETTINGS", 1115},
    {"POP_SCO", 1390},
    {"POP_HOTKEY", 1649},
    {"POP_BZ", 2173},
    {"POP_TH", 2173},
    {"POPUPMENU", 16},
    // The map's popup menus: a click on the map opens them.
    {"POPUPMENUMAP"},
    {"POPUPMENUMAPO"},
    {"POPUPMENUMAPB", 20},
    {"POPUPMENUMAPF", 21},
    {"POPUPMENUMAPH", 41},
    {"POPUPMENUMAPU"},
    {"POPUPMENUMAPU_A", 0, 1926},
    // The departments: a tab opens the department's screen with its page, a page tab another page.
    {"LAN1", 680},
    {"LAN2_0", 680},
    {"LAN2_1", 681},
    {"RES1", 680},
    {"RES2_0", 680},
    {"RES2_1", 681},
    {"RES2_2", 681},
    {"TRE1", 680},
    {"TRE2_0", 680},
    {"TRE2_1", 681},
    {"TRE2_2", 681},
    {"TRE2_3", 681},
    {"TRE2_4", 681},
    {"STA1", 680},
    {"STA2_0", 680},
    {"STA2_1", 681},
    {"OPS1", 680},
    {"OPS2_0", 680},
    {"DEF1", 680},
    {"DEF2_0", 680},
    {"DEF2_1", 681},
    {"DEF2_2", 681},
    // The production and unit departments have no tab of their own yet.
    {"PRO1", kNever},
    {"UNI1", kNever},
    // Lists and panels of departments the content does not have yet.
    {"LAN2_2C1", 0, 600},
    {"PRO2_4A1", 0, 312},
    {"PRO2_4A2", 0, 312},
    {"LAN2_1B1", 0, 353},
    {"LAN2_1_LB_ETTA", 0, 308},
    {"LAN2_1_LB_ETTB", 0, 308},
    {"LAN2_2_ETTA", 0, 742},
    {"LAN2_2_ETTB", 0, 742},
    {"TRE2_1B", 0, 929},
    {"TRE2_1B1", 0, 929},
    {"TRE2_2B", 0, 930},
    {"TRE2_2B1", 0, 930},
    // The cabinet, over the open department's page.
    {"CAB3", 579},
    // The rows of the department lists, by the display ids of the lists that show them.
    {"LAN1_LB0", 0, 811},
    {"LAN1_LB1", 0, 811},
    {"LAN1_LB2", 0, 811},
    {"LAN1_LB3", 0, 811},
    {"LAN1_LB4", 0, 811},
    {"OPS1_LB1", 0, 816},
    {"OPS1_LB2", 0, 816},
    {"OPS1_LB3", 0, 816},
    {"OPS1_LB4", 0, 816},
    {"OPS1_LB5", 0, 816},
    {"RES1_LB0", 0, 813},
    {"RES1_LB1", 0, 813},
    {"PRO1_LB1", 0, 873},
    {"PRO2_LBM", 0, 505},
    {"PRO2_LBC", 0, 505},
    {"PRO2_LBCIV", 0, 505},
    {"STA1_LB_REGIONS", 0, 815},
    {"STA1_LB_CON", 0, 815},
    {"STA1_LB_BLOCKS", 0, 815},
    {"POP_SCO_LB1", 0, 134},
    {"POP_SCO_LB2", 0, 134},
    {"POP_SCO_LB3", 0, 134},
    {"POP_SCO_LB4", 0, 134},
    {"POP_SCO_LB1", 0, 156},
    {"POP_SCO_LB2", 0, 156},
    {"POP_SCO_LB3", 0, 156},
    {"POP_SCO_LB4", 0, 156},
    // Panels hung inside an object by its display id: the score popup's page header, the resource
    // panel by the screen's width, the view choice's panel; the relation panels are not in a screen
    // of the content yet.
    {"POP_SCO_H1", 0, 137},
    {"POP_SCO_H2", 0, 137},
    {"POP_SCO_H3", 0, 137},
    {"POP_SCO_H4", 0, 137},
    {"GAM_P3_RES1", 0, 157},
    {"GAM_P3_RES2", 0, 157},
    {"GAM_P3_RES3", 0, 157},
    {"GAM_P3_RES4", 0, 157},
    {"GAM_P3_RES5", 0, 157},
    {"MMAP", 0, 158},
    {"GAM_P3_MAIL", 0, 158},
    {"GAM_P3_MAILOPT", 0, 158},
    {"STA2_5A", kNever},
    {"STA2_5B", kNever},
    {"STA2_5C", kNever},
    {"CAB3_LBA", 0, 580},
    {"CAB3_LB1", 0, 580},
    {"USTAT1B_LB1", 0, 1094},
    {"USTAT1B_LB2", 0, 1094},
    {"DEF2_5_LB0", 0, 535},
    {"DEF2_5_LB1", 0, 397},
    {"DEF2_5_LB1", 0, 501},
    {"DEF1_LB1", 0, 810},
    {"UNI1_LB2", 0, 818},
    // A news item's answers (no screen of the content offers them yet).
    {"POP_DIP", kNever},
};

// The names an object's text gives to the screens it opens (a list's text names its row screen);
// the popup menu's action (16) reads the text as the menu it describes.
std::vector<std::string> TextScreens(const Cobjects& object) {
  std::vector<std::string> names;
  if ((object.runtimeFlags & runtime_flags::kOwnsUserText) == 0) return names;
  if (object.type != gui_type::kListBox && object.action == 16) return names;
  std::stringstream fields{std::string(object.UserText())};
  for (std::string name; std::getline(fields, name, ',');) {
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

class ScreenNames : public testing::Test {
 protected:
  ScreenNames() : current_(kContent) {
    screens_.folder = (kContent / "HAPS").string() + "/";
    for (const auto& entry : fs::directory_iterator(kContent / "HAPS"))
      if (entry.path().extension() == ".HAPX") files_.push_back(entry.path().stem().string());
    RegisterInterfaceSections(sections_, {.tables = &tables_});
  }

  bool Exists(const std::string& name) { return FindHap(screens_, name) != nullptr; }

  // Each screen named by an object of a content screen, with where it is named; and every action and
  // display id the content's objects carry.
  void ReadContent() {
    for (const std::string& file : files_) {
      CHap* screen = FindHap(screens_, file);
      ASSERT_NE(screen, nullptr) << file;
      screen->root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& object) {
        const std::string where = file + " " + object.name;
        actions_.insert(object.action);
        displays_.insert(object.data);
        for (const std::string& name : TextScreens(object)) named_.emplace(name, where);
        if (const auto* list = dynamic_cast<const Coblistbox*>(&object); list && !list->headerHap.empty())
          named_.emplace(list->headerHap, where + " (its header)");
        if (object.flags & object_flags::kToolTipScreens)
          for (const std::string& tip : object.toolTips)
            if (!tip.empty()) named_.emplace(tip, where + " (its tooltip)");
      });
    }
    ASSERT_EQ(LoadTableFile("Hotkeys", false, nullptr, nullptr, 0, &sections_), kResultOk);
    for (const HotkeyEntry& entry : tables_.hotkeys) {
      if (entry.actionId == 0) continue;
      actions_.insert(entry.actionId);
      Cobbox key;
      key.action = entry.actionId;
      key.runtimeFlags = runtime_flags::kOwnsUserText;
      key.udefxp = entry.text;
      for (const std::string& name : TextScreens(key)) named_.emplace(name, "a hot key's text");
    }
  }

  std::set<int32_t> actions_, displays_;
  std::multimap<std::string, std::string> named_;

 private:
  ScopedCurrentFolder current_;
  ScreenList screens_;
  std::vector<std::string> files_;
  SectionRegistry sections_;
  InterfaceTables tables_;
};

TEST_F(ScreenNames, EveryScreenTheContentNamesIsThere) {
  ReadContent();
  ASSERT_FALSE(named_.empty());
  for (const auto& [name, where] : named_) EXPECT_TRUE(Exists(name)) << "\"" << name << "\", named by " << where;
}

TEST_F(ScreenNames, EveryScreenTheCodeOpensForTheContentIsThere) {
  ReadContent();
  for (const CodeScreen& screen : kCodeScreens) {
    if (screen.action == kNever) continue;
    const bool reached = (screen.action == kOnTheRoad || actions_.count(screen.action) > 0) &&
                         (screen.display == kOnTheRoad || displays_.count(screen.display) > 0);
    if (reached) {
      EXPECT_TRUE(Exists(screen.name)) << "\"" << screen.name << "\"";
    }
  }
}

// The table above is the code's: a screen name written into a call that opens or finds a screen,
// or into a constant such a call takes, must be in it.
TEST(ScreenNamesOfTheCode, TheTableHoldsEveryScreenNameTheCodeWrites) {
  std::set<std::string> listed;
  for (const CodeScreen& screen : kCodeScreens) listed.insert(screen.name);
  const std::regex opening(
      R"((OpenHap|OpenHapPopup|OpenScreen|FindHap|RowTemplate|OpenPopupAtPointer|OpenNamedScreen|OpenAsPopup|RefreshHap|screen = |Screen\[\] = |kMenuPages|mode > ))");
  const std::regex literal(R"re("([A-Z][A-Z0-9_]{2,})")re");
  const std::set<std::string> notScreens = {"HAPS", "WORKAREA", "PICKPANE", "LOAD2", "LOAD3", "LOAD4", "ALERTBOX"};
  int found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    const std::string folder = entry.path().parent_path().filename().string();
    if (!entry.is_regular_file() || (folder != "gui" && folder != "screens" && folder != "app" && folder != "mapview"))
      continue;
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      if (!std::regex_search(line, opening) || line.find("//") == line.find_first_not_of(" ")) continue;
      for (auto match = std::sregex_iterator(line.begin(), line.end(), literal); match != std::sregex_iterator();
           ++match) {
        const std::string name = (*match)[1];
        if (notScreens.count(name)) continue;
        ++found;
        EXPECT_TRUE(listed.count(name)) << "\"" << name << "\" in " << entry.path().filename().string();
      }
    }
  }
  EXPECT_GT(found, 20);
}

}  // namespace screen_names_test
