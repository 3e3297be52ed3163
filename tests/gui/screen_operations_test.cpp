// Screens by name: popups with a root value, raised to end at a point; screens opened under a
// parent with the opener's word; refreshes.
#include "gui/screen_operations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gui_fixture.h"

namespace screen_operations_test {

class ScreenOperations : public GuiFixture {
 protected:
  // Looks for the exact line anywhere in the record, so it proves neither order nor how often the
  // event came.
  static bool Heard(const RecordingScreen& screen, const std::string& event) {
    return std::find(screen.events.begin(), screen.events.end(), event) != screen.events.end();
  }
};

TEST_F(ScreenOperations, APopupTakesItsRootValueAndOpenedAboveAPointEndsThere) {
  RecordingScreen& tip = AddScreen("TIP", 0, 200, 100);
  // Differs from the 9 passed below, so the value checked afterwards can only come from the call.
  tip.root->udef = 5;
  CHap* opened = OpenHapPopup(list, "TIP", BindingValue::Number(4), 100, 300, BindingValue::Number(9), true);
  ASSERT_EQ(opened, &tip);
  EXPECT_EQ(tip.openParam, BindingValue::Number(4));
  EXPECT_EQ(tip.root->udef, 9);
  // The root is 100 high and the point lies at y 300, so it spans 200 to 300.
  EXPECT_EQ(tip.root->rect[1], 200);
  EXPECT_EQ(tip.root->rect[3], 300);
  tip.Close(0);

  // A popup menu opens at the point; the kept root value stays.
  RecordingScreen& menu = AddScreen("MENU", hap_flags::kPopupMenu, 200, 100);
  menu.root->udef = 5;
  ASSERT_EQ(OpenHapPopup(list, "MENU", BindingValue::Number(0), 100, 300, BindingValue::Number(kKeepRootValue), true),
            &menu);
  EXPECT_EQ(menu.root->udef, 5);
  // The last argument is true here as well, but for a popup menu 300 is the top and not the
  // bottom.
  EXPECT_EQ(menu.root->rect[1], 300);

  // An unknown name opens nothing and gives null.
  EXPECT_EQ(OpenHapPopup(list, "NONE", BindingValue::Number(0), 0, 0, BindingValue::Number(1), false), nullptr);
}

TEST_F(ScreenOperations, OpenHapHangsTheScreenUnderItsParentWithTheOpenersWord) {
  RecordingScreen& panel = AddScreen("PANEL");
  Cobjects holder;
  // Serves only as the root's value and is never added to a tree, so the test deletes it itself.
  Cobjects* reference = NamedObject("ROW");
  CHap* opened =
      OpenHap(list, "PANEL", BindingValue::Number(3), &holder, BindingValue::Reference(reference), 42);
  ASSERT_EQ(opened, &panel);
  EXPECT_EQ(panel.root->parent, &holder);
  EXPECT_EQ(panel.openParam, BindingValue::Number(3));
  EXPECT_EQ(panel.GetRootValue(), BindingValue::Reference(reference));
  EXPECT_EQ(panel.callerWord, 42);
  EXPECT_TRUE(Heard(panel, "Content(PANEL)"));
  // The holder is a local and dies before the fixture's screens, so the root must leave it first.
  panel.root->Unlink();
  delete reference;

  // Emptied so that the content event found next can only come from RefreshHap, not from the
  // opening.
  panel.events.clear();
  EXPECT_EQ(RefreshHap(list, "PANEL"), &panel);
  EXPECT_TRUE(Heard(panel, "Content(PANEL)"));
  EXPECT_EQ(RefreshHap(list, "NONE"), nullptr);
}

}  // namespace screen_operations_test
