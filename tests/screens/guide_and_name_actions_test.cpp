// The unit name popup's actions, the tip of the day's "Show me" and the tutorial's steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/action_fixture.h"
#include "screens/tutorial.h"
#include "support/world_units.h"
#include "world/command_codes.h"

namespace guide_and_name_actions_test {

using Strings = std::vector<std::string>;

class GuideAndNameActions : public ActionTest {
 protected:
  CUnitList& LocalUnit() {
    for (CUnitList* unit : UnitsOf(h.world))
      if (unit->rec.owner == h.world.gameState.localSlot) return *unit;
    throw std::runtime_error("the sample game has no unit of the local player");
  }
};

TEST_F(GuideAndNameActions, TheNameTypedGoesToTheUnitTheScreenShowsAsACommand) {
  CUnitList& unit = LocalUnit();
  const std::string before = unit.ownedText;
  h.ui.nameEditBuffer = "Iron Guard";
  struct Case {
    int32_t action, udef;
    std::string name;
  };
  for (const Case& c : {Case{170, 0, "Iron Guard"}, Case{188, 0, "Iron Guard"}, Case{170, 1, ""}}) {
    SCOPED_TRACE(testing::Message() << c.action << " obUdef " << c.udef);
    Act({.action = c.action, .value = c.udef}, false, {}, BindingValue::Reference(&unit));
    EXPECT_FALSE(h.IsOpen(last));
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].rec.code, command_code::kRenameUnit);
    EXPECT_EQ(posted[0].rec.arg1, static_cast<int32_t>(unit.rec.id));
    EXPECT_EQ(std::string(posted[0].payload.begin(), posted[0].payload.end()), c.name);
  }
  EXPECT_EQ(unit.ownedText, before);  // nothing changes before the due tick

  // A screen opened for no unit only closes.
  Act({.action = 170}, false, {}, BindingValue::Number(5));
  EXPECT_FALSE(h.IsOpen(last));
  EXPECT_TRUE(h.sink.TakeCommands().empty());
}

TEST_F(GuideAndNameActions, ShowMeOpensTheDepartmentOfTheCurrentTip) {
  UiTables().tipsOfDay.assign(4, {});
  TipOfDayRow& tip = UiTables().tipsOfDay[2];
  tip.values[kTipPresentColumn] = 1;
  tip.values[kTipDepartmentColumn] = 4;
  tip.values[kTipSubDepartmentColumn] = 2;
  Options().nextTipOfDay = 2;
  Act({.action = 1438});
  EXPECT_FALSE(h.IsOpen(last));
  EXPECT_EQ(h.ui.department, 4);
  EXPECT_EQ(h.ui.subDepartment[4], 2);

  // A tip index outside the table only closes the screen.
  h.ui.department = 1;
  for (int32_t outside : {4, 512, -1}) {
    Options().nextTipOfDay = outside;
    Act({.action = 1438});
    EXPECT_FALSE(h.IsOpen(last));
    EXPECT_EQ(h.ui.department, 1) << outside;
  }
}

TEST_F(GuideAndNameActions, TheTutorialMovesOnStepByStepAndEndsByLeavingTheGame) {
  TutorialChapters chapters;
  for (int i = 0; i < 2; ++i) chapters.Append(1, std::make_unique<CTutorial>());
  CTutorial* first = static_cast<CTutorial*>(chapters.Chapter(1)->first);
  h.ui.tutorialActive = true;
  h.ui.tutorialStep = first;
  Act({.action = 1919, .value = 1});
  EXPECT_EQ(h.ui.tutorialStep, first->Next());
  Act({.action = 1919, .value = 1});  // the last step stays
  EXPECT_EQ(h.ui.tutorialStep, first->Next());
  EXPECT_TRUE(requests.calls.empty());

  Act({.action = 1919, .value = 0});
  EXPECT_FALSE(h.ui.tutorialActive);
  EXPECT_EQ(h.ui.tutorialStep, nullptr);
  EXPECT_EQ(requests.calls, Strings{"LeaveGame"});
}

// 1606 starts the tutorial its binding slot holds: an empty slot starts none, and a chapter without
// steps is refused with the message saying why; either way the player stays in the menu.
TEST_F(GuideAndNameActions, StartingTheTutorialOfTheSlotNeedsAChapterWithSteps) {
  constexpr uint8_t kSlot = 1;
  struct Case {
    const char* what;
    int32_t slotValue;
    std::string message;
  };
  for (const Case& c : {Case{"an empty slot", 0, ""},
                        Case{"a chapter without steps", 7, "The tutorial could not be started: it has no steps."}}) {
    SCOPED_TRACE(c.what);
    App().messageText.clear();
    h.ui.slotValues[kSlot] = BindingValue::Number(c.slotValue);
    Act({.action = 1606, .bindings = {0, 0, 0, kSlot}});
    EXPECT_FALSE(h.ui.tutorialActive);
    EXPECT_EQ(h.gui.mode, CGuiManager::kModeMenu);
    EXPECT_EQ(App().messageText, c.message);
    EXPECT_TRUE(requests.calls.empty());
  }
  // A double click on the tutorial list (1605) starts the slot's tutorial as Start does.
  App().messageText.clear();
  Place({.action = 1605, .bindings = {0, 0, 0, kSlot}});
  h.DoubleClick(last, "O");
  EXPECT_EQ(App().messageText, "The tutorial could not be started: it has no steps.");
  EXPECT_FALSE(h.ui.tutorialActive);
}

// The chapter a start of the tutorial tries: the one picked in the tutorial slot, else the object's
// own value. A hot key (F1) is bound to no slot of its own: slot 0, which every unbound object
// shares, holds what another screen left there, so the key starts the chapter of its value.
TEST_F(GuideAndNameActions, TheTutorialStartsThePickedChapterElseTheObjectsOwn) {
  constexpr uint8_t kSlot = 1;
  TutorialChapters& chapters = UiTables().tutorial;
  chapters.Clear();
  for (int chapter : {2, 3}) chapters.Append(chapter, std::make_unique<CTutorial>());
  h.ui.slotValues[0] = BindingValue::Number(2);  // another screen's pick

  h.ui.tutorialChapter = 0;
  h.HotKey(1606, 3);
  EXPECT_EQ(h.ui.tutorialChapter, 3) << "the hot key's value";

  struct Case {
    const char* what;
    int32_t picked, value, chapter;
  };
  for (const Case& c : {Case{"the chapter picked", 2, 3, 2}, Case{"none picked", 0, 3, 3}}) {
    SCOPED_TRACE(c.what);
    h.ui.tutorialChapter = 0;
    h.ui.slotValues[kSlot] = BindingValue::Number(c.picked);
    Act({.action = 1606, .bindings = {0, 0, 0, kSlot}, .value = c.value});
    EXPECT_EQ(h.ui.tutorialChapter, c.chapter);
  }
  EndTutorial(h.ui);
  chapters.Clear();
}

}  // namespace guide_and_name_actions_test
