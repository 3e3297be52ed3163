/*
 * Exercises the interface controller: opening departments and their tabs, running screen timers,
 * showing the tooltip, closing the news popup, and construction and destruction. Most tests share
 * one fixture that builds a root screen with three tab strips and connects it to the global
 * controller. Calls on the controller change its fields and the objects' state bits, and the tests
 * read both back. Because the controller outlives each fixture, it is reset on both sides of a
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell_support/recording_gui_services.h"
#include "../gui/recording_screen.h"
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/screen_list.h"
#include "world/news_list.h"
#include "screens/game_interface.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace interface_controller_test {

// A screen whose timer reports done at its `doneAt`th call.
class TimedScreen : public CHap {
 public:
  explicit TimedScreen(ScreenList& list) : CHap(list, "TIMED") {}
  // The comparison is >=, so the screen keeps reporting done if it is called again. A call too
  // many shows up in codes.
  int OnTimer(int code) override {
    codes.push_back(code);
    return static_cast<int>(codes.size()) >= doneAt ? 1 : 0;
  }
  int doneAt = 1;
  std::vector<int> codes;
};

// The game's root screen with the three tab strips: "MAINDEPT" (radio entries valued 0..8, entry 2
// a pulsed tab), "SUBDEPTX" (entries valued 0..9, entry 5 hidden) and "GAMEDEPT" (valued 1..3).
class InterfaceController : public testing::Test {
 protected:
  // The manager gets its screen list and services before any object exists, and the controller is
  // reset before it is given the manager. Events recorded while the strips are built are dropped
  // at the end, so a test sees only its own.
  InterfaceController() {
    list.host = &gui;
    gui.screens = &list;
    gui.services = &out;
    game.Reset();
    game.gui = &gui;
    root = std::make_unique<RecordingScreen>(list, "ROOT");
    Cobjects* top = NamedObject("ROOT", {0, 0, 800, 600});
    root->SetRoot(top);
    top->owner.hap = root.get();
    gui.gameRoot = top;
    AddStrip(*top, "MAINDEPT", 0, 9);
    AddStrip(*top, "SUBDEPTX", 0, 10);
    AddStrip(*top, "GAMEDEPT", 1, 3);
    Tab("MAINDEPT", 2).flags |= object_flags::kOffOnRelease;
    Tab("SUBDEPTX", 5).state |= object_state::kHidden;
    root->events.clear();
  }
  // The manager dies with the fixture while the controller lives on, so the pointer to it is taken
  // back.
  ~InterfaceController() override {
    game.Reset();
    game.gui = nullptr;
  }

  void AddStrip(Cobjects& parent, const char* name, int firstValue, int count) {
    Cobjects* strip = parent.AddChild(NamedObject(name));
    strip->owner.hap = root.get();
    for (int i = 0; i < count; ++i) {
      Cobjects* entry = strip->AddChild(NamedObject((std::string(name) + std::to_string(firstValue + i)).c_str()));
      entry->udef = firstValue + i;
      entry->flags = object_flags::kRadio;
      entry->owner.hap = root.get();
    }
  }
  Cobjects& Tab(const char* strip, int value) {
    // Values repeat across the strips, so the strip is found by name first and the value is
    // searched only below it. Both lookups are dereferenced unchecked: ask only for tabs the
    // constructor made.
    return *gui.gameRoot->FindByName(strip, kUnlimitedDepth)->FindByValue(value, kUnlimitedDepth, true, 0);
  }
  bool On(const char* strip, int value) { return Tab(strip, value).state & object_state::kOn; }
  void Select() { game.unitSelection.AddToSelection(7); }

  ScreenList list;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface& game = GameInterface();
  std::unique_ptr<RecordingScreen> root;
};

TEST_F(InterfaceController, DepartmentsOutsideTheStripOpenTheFirst) {
  // The strip holds 0 to 8, so 9 and -1 fall back to 0. The valid 3 comes last so that the check
  // below finds entry 0 switched off again.
  for (const int department : {9, -1, 3}) {
    game.OpenDepartment(department, 0, 0);
    const int expected = department == 3 ? 3 : 0;
    EXPECT_EQ(game.department, expected) << department;
    EXPECT_TRUE(On("MAINDEPT", expected));
  }
  EXPECT_FALSE(On("MAINDEPT", 0)) << "its radio siblings went off";
  // While locked, opening a department changes nothing, so 3 stays.
  game.locked = 1;
  game.OpenDepartment(5, 0, 0);
  EXPECT_EQ(game.department, 3);
}

TEST_F(InterfaceController, OnlyTheUnitDepartmentKeepsTheSelection) {
  Select();
  game.unitBranchFilter = 2;
  game.OpenDepartment(CGameInterface::kUnitDepartment, 0, 0);
  EXPECT_EQ(game.unitSelection.Selection().size(), 1u);
  EXPECT_EQ(game.unitBranchFilter, 2u);
  game.OpenDepartment(4, 0, 0);
  EXPECT_TRUE(game.unitSelection.Empty());
  EXPECT_EQ(game.unitBranchFilter, 0u);
}

TEST_F(InterfaceController, SubDepartmentsAreRememberedPerDepartment) {
  game.OpenDepartment(1, 3, 0);
  EXPECT_TRUE(On("SUBDEPTX", 3));
  // Switched off by hand, so the following calls show whether they touch the tab.
  Tab("SUBDEPTX", 3).state &= ~object_state::kOn;
  game.OpenDepartment(4, 0, 0);  // 0: the sub-department tabs are left alone
  EXPECT_FALSE(On("SUBDEPTX", 3));
  EXPECT_EQ(game.subDepartment[4], 0);
  game.OpenDepartment(1, -1, 0);  // -1: the remembered one, unchanged
  EXPECT_TRUE(On("SUBDEPTX", 3));
  EXPECT_EQ(game.subDepartment[1], 3);
  // The choice is remembered even though its hidden tab is not switched on.
  game.OpenDepartment(6, 5, 0);  // a hidden sub-department tab stays as it is
  EXPECT_EQ(game.subDepartment[6], 5);
  EXPECT_FALSE(On("SUBDEPTX", 5));
}

TEST_F(InterfaceController, APulsedTabRunsItsActionAndEndsOff) {
  game.OpenDepartment(2, 0, 0);
  EXPECT_FALSE(On("MAINDEPT", 2));
  EXPECT_NE(std::find(root->events.begin(), root->events.end(), "Action(MAINDEPT2)"), root->events.end());
  // Game tabs count from 0 but the strip's values from 1, so tab 1 lights the entry valued 2.
  game.SelectGameTab(1);
  EXPECT_EQ(game.gameTab, 1);
  EXPECT_TRUE(On("GAMEDEPT", 2));
}

TEST_F(InterfaceController, OpeningADepartmentEndsTheMapModes) {
  gui.pointerModes.placementMode = 1;
  gui.pointerModes.targetingMode = 4;
  Options().flagWords[1] |= 0x08000000;
  game.OpenDepartment(1, 0, 0);
  EXPECT_EQ(gui.pointerModes.placementMode, 0);
  EXPECT_EQ(gui.pointerModes.targetingMode, 0);
  EXPECT_EQ(Options().flagWords[1] & 0x08000000, 0u);
  EXPECT_TRUE(gui.refreshAll.load());
  // The options are shared by all tests, so the changes made here are undone.
  ResetGameOptions(Options());
}

TEST_F(InterfaceController, ATimerThatReportsDoneGoesAtTheNextPass) {
  TimedScreen screen(list);
  // The first pass gets 0 and the second gets 1. The entry stays through that pass, and the third
  // removes it without calling the screen again, so codes ends at two entries.
  screen.doneAt = 2;
  game.AddHapTimer(&screen, 7);
  game.AddHapTimer(nullptr, 8);  // without a screen: never done
  game.RunHapTimers();
  game.RunHapTimers();
  EXPECT_EQ(screen.codes, (std::vector<int>{7, 7}));
  EXPECT_EQ(game.TimerCount(), 2) << "done, but still there for this pass";
  game.RunHapTimers();
  EXPECT_EQ(screen.codes.size(), 2u);
  EXPECT_EQ(game.TimerCount(), 1);
  // Clearing must also reset the state kept in the screen itself, so it is given a value other
  // than zero first.
  screen.timerState = 5;
  game.AddHapTimer(&screen, 9);
  game.ClearHapTimers();
  EXPECT_EQ(game.TimerCount(), 0);
  EXPECT_EQ(screen.timerState, 0);
}

// The tooltip screen's timer on the frame clock: shown once the pointer rested on the anchor for
// the show delay (200 ms), kept while the pointer is over the tooltip or the anchor, hidden once it
// was elsewhere for the hide delay (400 ms).
class Tooltip : public InterfaceController {
 protected:
  Tooltip() : tip(list, "TIP") {
    Cobjects* box = NamedObject("TIP", {10, 10, 110, 40});
    tip.SetRoot(box);
    box->state |= object_state::kHidden;
    holder.AddChild(box);
    anchor.rect = {200, 200, 250, 220};
    gui.toolTipAnchor = &anchor;
    // The pointer has rested since tick 1000: at 1150 that is 150 ms, too short, and at 1201 it is
    // 201 ms, past the delay.
    gui.toolTipHoverStart = 1000;
    game.AddHapTimer(&tip, CGameInterface::kTooltipTimer);
  }
  // Runs before the members are destroyed, so the controller never holds a timer for a dead
  // tooltip screen.
  ~Tooltip() override { game.ClearHapTimers(); }
  void At(uint32_t tick, int x, int y) {
    gui.frameTick = tick;
    gui.pointerX = x;
    gui.pointerY = y;
    game.RunHapTimers();
  }
  bool Shown() const { return !(tip.root->state & object_state::kHidden); }

  CHap tip;
  Cobjects holder;
  Cobjects anchor;
};

TEST_F(Tooltip, ShowsAfterTheDelayAndHidesAfterTheOther) {
  At(1150, 210, 210);
  EXPECT_FALSE(Shown());
  At(1201, 210, 210);
  EXPECT_TRUE(Shown());
  At(1300, 50, 20);  // over the tooltip itself
  At(1900, 50, 20);
  EXPECT_TRUE(Shown());
  At(2000, 600, 500);  // elsewhere: the hide delay starts
  // Exactly 400 ms after leaving, the tooltip is still up; 401 ms hides it. The timer is then
  // done, and the next pass takes it out.
  At(2400, 600, 500);
  EXPECT_TRUE(Shown());
  At(2401, 600, 500);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(game.TimerCount(), 1);
  At(2402, 600, 500);
  EXPECT_EQ(game.TimerCount(), 0) << "the timer ended";
}

TEST_F(Tooltip, AMapModeKeepsItUpAndAnInvalidatedScreenHidesItAtOnce) {
  At(1300, 210, 210);
  ASSERT_TRUE(Shown());
  // With a map mode on, 1600 ms away from the anchor does not hide the tooltip.
  gui.pointerModes.targetingMode = 2;
  At(1400, 600, 500);
  At(3000, 600, 500);
  EXPECT_TRUE(Shown());
  tip.hapFlags |= hap_flags::kInvalidated;
  // The pointer is back on the anchor and a map mode is still on, yet invalidation wins over both.
  At(3001, 210, 210);
  EXPECT_FALSE(Shown());
}

TEST_F(InterfaceController, ClosingTheNewsPopupDropsItsUnsentReply) {
  RecordingScreen news(list, "NEWS");
  Cobjects* top = NamedObject("NEWS");
  top->data = CGameInterface::kNewsPopupDisplay;
  news.SetRoot(top);
  // Made with new and not freed by the test, because closing the popup takes the fresh reply away.
  auto* reply = new CNewsList();
  reply->rec.flags |= news_flags::kFresh;
  CNewsList original;
  game.newsPopupItem = reply;
  game.newsReplyOriginal = &original;
  game.newsPopupIndex = 4;
  // The qualified call runs the base class's handling, whatever the recording screen overrides.
  news.CHap::OnNotify(hap_notice::kClosed, 0);
  EXPECT_EQ(game.newsPopupItem, nullptr);
  EXPECT_EQ(game.newsReplyOriginal, nullptr);
  EXPECT_EQ(game.newsPopupIndex, -1);

  CNewsList kept;
  kept.rec.flags = 0;  // a delivered item stays the news list's
  game.newsPopupItem = &kept;
  news.CHap::OnNotify(hap_notice::kClosed, 0);
  EXPECT_EQ(game.newsPopupItem, &kept);

  World().gameState.localSlot = 6;
  root->CHap::OnNotify(4, 815);
  EXPECT_EQ(game.focusRegion, 6u);
  World().gameState.localSlot = 0;
}

}  // namespace interface_controller_test

namespace interface_controller_test {

// A list item that counts its destructions.
class CountedItem : public CLListItem {
 public:
  explicit CountedItem(int& destroyed) : destroyed_(destroyed) {}
  ~CountedItem() override { ++destroyed_; }

 private:
  int& destroyed_;
};

TEST(InterfaceControllerLife, StartsEmptyAndFreesEveryItemOnceAtItsEnd) {
  ScreenList screens;
  int destroyed = 0;
  int made = 0;
  {
    CGameInterface controller(&screens);
    // Declared after the controller, so it ends first and the controller is still alive when the
    // scope closes.
    const GameInterfaceScope installed(controller);
    EXPECT_EQ(&GameInterface(), &controller);
    EXPECT_TRUE(controller.popupFrame->state & object_state::kNeedsRedraw);
    EXPECT_EQ(&controller.popup->List(), &screens);
    EXPECT_TRUE(controller.hoverList.empty());
    for (CLList* list : {&controller.timers, &controller.chatLines, &controller.secondSelectionList}) {
      EXPECT_EQ(list->count, 0);
      // Three lists with three items each make nine. Each list owns its items, so the count after
      // the block must match exactly: fewer is a leak, more a double delete.
      for (int i = 0; i < 3; ++i, ++made) list->AddTail(new CountedItem(destroyed));
    }
    EXPECT_EQ(controller.slotHasRow[0], 0);
    EXPECT_EQ(controller.currentBindingSlot, 0);
    ASSERT_NE(controller.DraftOfferFor(5), nullptr);
    controller.slotValues[3] = BindingValue::Number(8);
  }
  EXPECT_EQ(destroyed, made);
  // Its screens left the list with it.
  EXPECT_EQ(screens.first, nullptr);
}

}  // namespace interface_controller_test
