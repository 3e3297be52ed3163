// The escape menu and the multiplayer lobby show the page the controller chose, opened under the
// object that holds it.
#include <gtest/gtest.h>

#include <string>

#include "shell_support/screen_harness.h"

namespace {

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

}  // namespace
