// The single-player lobby's government choice, as the content builds it: each entry names its type
// from the localised list, and picking one stores that type as the player's choice (one entry on at
// a time).
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/gui_object.h"
#include "shell_support/screen_harness.h"

namespace lobby_government_test {

namespace fs = std::filesystem;

TEST(LobbyGovernment, PickingAnEntryStoresItsTypeAsTheChoice) {
  ScreenHarness h;
  fs::copy_file(fs::path(VT_SOURCE_CONTENT_DIR) / "HAPS" / "LOB_SCN.HAPX", h.folder.path() / "LOB_SCN.HAPX");
  h.Open("LOB_SCN");
  EXPECT_EQ(h.ui.chosenGovernment, 0) << "none picked: the nation keeps its own";

  // Entry "Government<t>" stands for type t; a dependency is no choice.
  const struct {
    int type;
    const char* name;
  } picks[] = {{3, "Government3"}, {7, "Government7"}, {1, "Government1"}};
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.name);
    h.Click("LOB_SCN", pick.name);
    EXPECT_EQ(h.ui.chosenGovernment, pick.type);
    for (const int other : {1, 2, 3, 4, 5, 7})
      EXPECT_EQ(Cobjects::IsChecked(&h.Object("LOB_SCN", "Government" + std::to_string(other))), other == pick.type)
          << other;
  }
  EXPECT_THROW(h.Object("LOB_SCN", "Government6"), std::exception);
}

}  // namespace lobby_government_test
