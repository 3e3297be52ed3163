// The tutorial popup's display cases: the current step's title and body, the mark of a step that
// waits for a click, and Continue, which shows only while the step waits for none.
#include "screens/tutorial_display_cases.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding_fixture.h"
#include "gui/gui_object_factory.h"
#include "gui/interface_tables.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/tutorial.h"

namespace tutorial_display_cases_test {

// Each test makes a step current in ui, then adds fresh objects bound to the display ids and
// refreshes them through the panel. The two steps of chapter 1 differ in one way that matters: the
// first has an action value and waits for a click, the second has none.
class TutorialDisplays : public BindingFixture {
 protected:
  TutorialDisplays() {
    UiTables().tutorialTexts[4].texts = {"Start the clock", "Click the framed button."};
    UiTables().tutorialTexts[5].texts = {"Well done", "That is all."};
    auto waits = std::make_unique<CTutorial>();
    waits->values[kTutorialTextColumn] = 4;
    waits->values[kTutorialActionColumn] = 1143;
    auto reads = std::make_unique<CTutorial>();
    reads->values[kTutorialTextColumn] = 5;
    chapters.Append(1, std::move(waits));
    chapters.Append(1, std::move(reads));
    ui.tutorialActive = true;
  }
  // The text table is shared beyond this fixture, so it goes back to its full count of blank rows;
  // otherwise texts 4 and 5 would reach later tests.
  ~TutorialDisplays() override { UiTables().tutorialTexts.assign(kTutorialTextCount, TutorialTextRow{}); }

  CTutorial* Step(int index) {
    // Only indexes 0 and 1 are valid: the walk does not check for the end of the chapter.
    auto* step = static_cast<CTutorial*>(chapters.Chapter(1)->first);
    while (index-- > 0) step = step->Next();
    return step;
  }
  Cobjects& Refreshed(uint16_t type, int32_t display, int32_t value = 0) {
    Cobjects& object = Add(type, {0, 0, 0, 0}, value, display);
    panel->RefreshObjectContent(&object);
    return object;
  }
  std::string Title() {
    auto& label = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, 0, 1915));
    label.text.length = 40;
    // The old text makes the empty expectations meaningful: "" can only come from a refresh that
    // cleared the label.
    label.SetText("before", false);
    panel->RefreshObjectContent(&label);
    return label.GetText();
  }
  std::string Body() { return static_cast<Cobwordlist&>(Refreshed(gui_type::kWordList, 1917)).text; }
  bool Shown(int32_t display, int32_t value = 0) {
    return (Refreshed(gui_type::kString, display, value).state & object_state::kHidden) == 0;
  }

  TutorialChapters chapters;
};

TEST_F(TutorialDisplays, TheCurrentStepsTextsShowAndContinueOnlyWhenItWaitsForNoClick) {
  struct Case {
    const char* what;
    int step;  // -1: no step
    bool done;
    std::string title, body;
    bool waitMark, continueShown;
  };
  const Case cases[] = {
      {"a step that waits for a click", 0, false, "Start the clock", "Click the framed button.", true, false},
      {"its click made on the last step", 0, true, "Start the clock", "Click the framed button.", false, false},
      {"a step that waits for none", 1, false, "Well done", "That is all.", false, true},
      {"no step", -1, false, "", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeTutorialStepCurrent(ui, c.step < 0 ? nullptr : Step(c.step));
    // The steps are shared by the rows, so done is written for each one; the first step would
    // otherwise stay done after the second row.
    if (ui.tutorialStep != nullptr) ui.tutorialStep->done = c.done;
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Body(), c.body);
    EXPECT_EQ(Shown(1916), c.waitMark);
    EXPECT_EQ(Shown(1919, 1), c.continueShown) << "Continue";
    EXPECT_TRUE(Shown(1919, 0)) << "the end of the tutorial always shows";
  }
}

TEST_F(TutorialDisplays, AStepTextNumberOutsideTheTableShowsNothing) {
  // The count is one past the last row, the smallest number outside the table.
  Step(1)->values[kTutorialTextColumn] = kTutorialTextCount;
  MakeTutorialStepCurrent(ui, Step(1));
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(Body(), "");
}

}  // namespace tutorial_display_cases_test
