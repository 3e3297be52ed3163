// The headless screen harness delivers each kind of event to the screen that owns the object, and a
// screen class made in code under a fixture's name takes the fixture's objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "shell_support/screen_harness.h"

namespace screen_harness_test {

// A screen that writes down each event it receives as a line of text, so that a test can compare
// the whole sequence, order included, with an expected list. The test drives it through the
// harness helpers, and every handler appends to the same events vector. The commit handler casts
// to a reference, so an object that is no Coblistring-like edit field would throw instead of being
// logged.
class JournalScreen final : public CHap {
 public:
  JournalScreen(ScreenList& list, std::string name) : CHap(list, std::move(name)) {}
  void OnObjectAction(Cobjects* o) override { events.push_back("action " + o->name); }
  void OnObjectDoubleClick(Cobjects* o) override { events.push_back("double " + o->name); }
  void OnSelectionChanged(Cobjects* o) override { events.push_back("selection " + o->name); }
  void OnEditCommit(Cobjects* o) override {
    events.push_back("commit " + o->name + " " + dynamic_cast<Cobstring&>(*o).GetText());
  }
  std::vector<std::string> events;
};

TEST(ScreenHarnessDelivery, EachHelperReachesTheOwnerScreen) {
  ScreenHarness h;
  // The screen exists before the fixture of the same name is written; the check on Find then shows
  // that the harness uses this object and not a second one.
  JournalScreen journal(h.screens, "T_JOURNAL");
  h.Write({.name = "T_JOURNAL",
           .objects = {{.name = "B"},
                       {.name = "E", .type = gui_type::kEdit, .flags = 0, .textLength = 20},
                       {.name = "L", .type = gui_type::kListBox, .flags = object_flags::kRadio}}});
  ASSERT_EQ(h.Find("T_JOURNAL"), &journal);
  h.Open("T_JOURNAL");
  ASSERT_TRUE(h.IsOpen("T_JOURNAL"));
  // The row's value must be 4, because PickRow below finds the row by that value.
  dynamic_cast<Coblistbox&>(h.Object("T_JOURNAL", "L")).AddTextRow("row", BindingValue::Number(4), 0, 0, false, true);

  h.Click("T_JOURNAL", "B");
  h.DoubleClick("T_JOURNAL", "B");
  h.ChangeSelection("T_JOURNAL", "B");
  h.Edit("T_JOURNAL", "E", "Harbour");
  h.PickRow("T_JOURNAL", "L", BindingValue::Number(4));
  // The click gives the first action, and the double click gives two more before its own event.
  // Picking a row reports the selection first and the action after it.
  const std::vector<std::string> expected = {"action B", "action B", "action B", "double B", "selection B",
                                             "commit E Harbour", "selection L", "action L"};
  EXPECT_EQ(journal.events, expected);
}

}  // namespace screen_harness_test
