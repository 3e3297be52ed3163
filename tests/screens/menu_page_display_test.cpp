// The escape menu and the multiplayer lobby show the page the controller chose, opened under the
// object that holds it.
#include <gtest/gtest.h>

#include <string>

#include "shell_support/screen_harness.h"

namespace menu_page_display_test {

class MenuPages : public ::testing::Test {
 protected:
  MenuPages() {
    for (const char* page :
         {"ESC_B1", "ESC_B2", "ESC_B3", "ESC_B4", "LOB_MUL1B1", "LOB_MUL1B2", "LOB_MUL1B3", "LOB_MUL1B4"})
      h.Write({.name = page, .objects = {{.name = "ENTRY"}}});
    h.Write({.name = "T_MENU", .objects = {{.name = "ESCAPE", .display = 1427}, {.name = "LOBBY", .display = 1510}}});
  }
  // The page hanging under the holder object, by its screen's name; "" when none does.
  std::string PageUnder(const char* holder) {
    const Cobjects* page = h.Object("T_MENU", holder).FirstChild();
    return page != nullptr && page->Owner() != nullptr ? page->Owner()->name : "";
  }

  ScreenHarness h;
};

TEST_F(MenuPages, EachMenuOpensItsChosenPage) {
  struct Row {
    int32_t escapePage;
    int32_t lobbyPage;
    const char* escape;
    const char* lobby;
  };
  const Row rows[] = {
      {0, 0, "ESC_B1", "LOB_MUL1B1"}, {3, 2, "ESC_B4", "LOB_MUL1B3"}, {5, 3, "LOB_MUL1B2", "LOB_MUL1B4"}};
  for (const Row& row : rows) {
    h.ui.escapeMenuPage = row.escapePage;
    h.ui.multiplayerMenuPage = row.lobbyPage;
    h.Open("T_MENU");
    EXPECT_EQ(PageUnder("ESCAPE"), row.escape) << row.escapePage;
    EXPECT_EQ(PageUnder("LOBBY"), row.lobby) << row.lobbyPage;
  }
}

TEST_F(MenuPages, APageOutsideTheMenuOpensNothing) {
  h.ui.escapeMenuPage = 8;
  h.ui.multiplayerMenuPage = 4;
  h.Open("T_MENU");
  EXPECT_EQ(PageUnder("ESCAPE"), "");
  EXPECT_EQ(PageUnder("LOBBY"), "");
  h.ui.escapeMenuPage = -1;
  h.ui.multiplayerMenuPage = -1;
  h.Open("T_MENU");
  EXPECT_EQ(PageUnder("ESCAPE"), "");
  EXPECT_EQ(PageUnder("LOBBY"), "");
}

// The lobby's tabs (a group whose members are the pages 0..3) choose the page; a member of no page
// leaves it.
TEST_F(MenuPages, ATabOfTheLobbyHangsItsPage) {
  constexpr uint32_t kTab = object_flags::kClickable | object_flags::kRadio | 0x20 | 0x200000;
  FixtureScreen tabs{.name = "T_TABS"};
  tabs.objects.push_back({.name = "TABS", .action = 1510, .flags = object_flags::kGroup | object_flags::kPassThrough,
                          .display = 1511});
  for (int32_t page = 0; page < 5; ++page)
    tabs.objects.push_back({.name = "TAB" + std::to_string(page), .value = page, .flags = kTab, .parent = "TABS"});
  h.Write(tabs);
  h.Open("T_TABS");
  h.Open("T_MENU");
  struct Step {
    const char* tab;
    int32_t page;
    const char* shown;
  };
  const Step steps[] = {{"TAB2", 2, "LOB_MUL1B3"}, {"TAB4", 2, "LOB_MUL1B3"}, {"TAB1", 1, "LOB_MUL1B2"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tab);
    h.TakeRefresh();
    h.Click("T_TABS", step.tab);
    EXPECT_EQ(h.ui.multiplayerMenuPage, step.page);
    EXPECT_EQ(h.TakeRefresh(), std::string(step.tab) != "TAB4");
    h.Open("T_MENU");
    EXPECT_EQ(PageUnder("LOBBY"), step.shown);
  }
}

}  // namespace menu_page_display_test
