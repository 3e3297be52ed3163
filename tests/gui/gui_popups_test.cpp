// Popups: placing and counting, the refusals, replacing and reopening, hover popups, and the
// game-event codes that open popups.
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/result_codes.h"

namespace gui_popups_test {

class GuiPopups : public GuiFixture {
 protected:
  bool IsOpen(const RecordingScreen& screen) const {
    return screen.root->parent != nullptr && screen.root->parent->parent == gui.menuRoot;
  }
  int Open(RecordingScreen& screen, uint8_t flags = 0, int x = 10, int y = 20) {
    return gui.OpenPopup(screen.root, flags, x, y, 0, 0, 0, 800, 600);
  }
};

TEST_F(GuiPopups, APopupHangsInAFrameUnderTheRootAndClosingUndoesEverything) {
  RecordingScreen& menu = AddScreen("MENU", 0, 200, 100);
  ASSERT_EQ(gui.OpenPopup(menu.root, popup_flags::kKeepOpen, 10, 20, 0xFF123456u, 5, 6, 700, 500), 0);
  Cobjects* frame = menu.root->parent;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parent, gui.menuRoot);
  EXPECT_EQ(gui.menuRoot->LastChild(), frame);
  EXPECT_EQ(frame->rect, (ObRect{5, 6, 700, 500}));
  EXPECT_EQ(frame->style, 65);
  EXPECT_EQ(frame->customColour, 0xFF123456u);
  EXPECT_TRUE(frame->Owner()->hapFlags & hap_flags::kPopupHost);
  EXPECT_EQ(menu.root->rect, (ObRect{10, 20, 210, 120}));
  EXPECT_TRUE(menu.root->flags & kAlwaysRedraw);
  EXPECT_EQ(gui.PopupCount(), 1);
  EXPECT_EQ(out.sounds, (std::vector<int>{gui_sound::kPopupOpened}));

  menu.Close(0);
  EXPECT_EQ(menu.root->parent, nullptr);
  EXPECT_FALSE(menu.root->flags & kAlwaysRedraw);
  EXPECT_EQ(gui.PopupCount(), 0);
  EXPECT_EQ(gui.menuRoot->ChildCount(), 1);  // the frame is gone, the screen holder stays
  EXPECT_EQ(out.sounds, (std::vector<int>{gui_sound::kPopupOpened, gui_sound::kPopupClosed}));
}

// A menu screen closed where it hangs takes nothing else with it: the menu's screen holder stays
// under the menu root, and no popup is counted off.
TEST_F(GuiPopups, AScreenClosedInPlaceLeavesItsParent) {
  RecordingScreen& lobby = AddScreen("LOBBY", 0, 200, 100);
  lobby.Open(0, gui.menuScreenParent);
  ASSERT_EQ(lobby.root->parent, gui.menuScreenParent);
  lobby.Close(0);
  EXPECT_EQ(lobby.root->parent, nullptr);
  EXPECT_EQ(gui.menuScreenParent->parent, gui.menuRoot);
  EXPECT_EQ(gui.PopupCount(), 0);
  EXPECT_TRUE(out.sounds.empty());
}

// A popup menu opened "at the pointer" by a click opens where the click is, though no frame has
// taken the pointer's new place since it moved there (the game menu opened at the last click's).
TEST_F(GuiPopups, AMenuAtThePointerOpensWhereThePointerIsNow) {
  RecordingScreen& menu = AddScreen("MENU", hap_flags::kPopupMenu, 200, 100);
  out.pointerX = 300, out.pointerY = 250;
  gui.UpdateFrame();
  out.pointerX = 40, out.pointerY = 15;  // moved and clicked before the next frame
  menu.OpenPopup(0, nullptr, -1, -1);
  ASSERT_NE(menu.root->parent, nullptr);
  EXPECT_EQ(menu.root->GetScreenRect()[0], 40);
  EXPECT_EQ(menu.root->GetScreenRect()[1], 15);
}

TEST_F(GuiPopups, CentredPlacesUseTheAreaAcrossAndTheClientHeightDownUnlessTooTall) {
  const struct {
    int height;
    ObRect expected;
  } cases[] = {
      {100, {300, 250 - 40, 500, 350 - 40}},  // (600 - 100) / 2 less the area's top
      {580, {300, 60, 500, 640}},             // taller than 600 - 50: centred in the area (700)
  };
  for (const auto& c : cases) {
    RecordingScreen& screen = AddScreen("C" + std::to_string(c.height), 0, 200, c.height);
    ASSERT_EQ(gui.OpenPopup(screen.root, 0, -1, -1, 0, 0, 40, 800, 740), 0);
    EXPECT_EQ(screen.root->rect, c.expected);
  }
}

TEST_F(GuiPopups, RefusalsLeaveEverythingAsItWas) {
  RecordingScreen& attached = AddScreen("ATTACHED");
  attached.Open(0, gui.menuScreenParent);
  RecordingScreen& modal = AddScreen("MODAL");
  RecordingScreen& other = AddScreen("OTHER");

  EXPECT_EQ(Open(attached), kResultFail);  // a root that hangs elsewhere
  EXPECT_EQ(attached.root->parent, gui.menuScreenParent);
  EXPECT_EQ(gui.PopupCount(), 0);

  ASSERT_EQ(Open(modal, popup_flags::kModal), 0);
  EXPECT_EQ(Open(other), kResultFail);
  EXPECT_TRUE(IsOpen(modal));
  EXPECT_FALSE(IsOpen(other));
  modal.Close(0);

  out.busy = true;
  out.sounds.clear();
  EXPECT_EQ(Open(other), kResultFail);
  EXPECT_FALSE(IsOpen(other));
  EXPECT_EQ(out.sounds, (std::vector<int>{gui_sound::kRefused}));
  EXPECT_EQ(gui.OpenPopup(nullptr, 0, 0, 0, 0, 0, 0, 1, 1), kResultFail);
}

TEST_F(GuiPopups, APopupReplacesTheOpenOneWhichReopensWhenItCloses) {
  RecordingScreen& first = AddScreen("FIRST");
  RecordingScreen& second = AddScreen("SECOND");
  first.OpenPopup(7, nullptr, 30, 40);
  ASSERT_TRUE(IsOpen(first));

  second.OpenPopup(0, nullptr, 50, 60);
  EXPECT_FALSE(IsOpen(first));
  EXPECT_TRUE(IsOpen(second));
  EXPECT_EQ(second.previousPopup, &first);
  EXPECT_EQ(gui.PopupCount(), 1);

  second.Close(0);
  EXPECT_TRUE(IsOpen(first));
  EXPECT_EQ(first.openParam, BindingValue::Number(7));
  EXPECT_EQ(second.previousPopup, nullptr);
  EXPECT_EQ(gui.PopupCount(), 1);

  // Asked not to reopen, or after ClosePopups, nothing comes back.
  second.OpenPopup(0, nullptr, 50, 60);
  second.Close(1);
  EXPECT_EQ(gui.PopupCount(), 0);
}

TEST_F(GuiPopups, AHoverPopupKeepsTheMenuOpenAndClosingItReopensNothing) {
  RecordingScreen& menu = AddScreen("MENU");
  RecordingScreen& hover = AddScreen("HOVER");
  ASSERT_EQ(Open(menu), 0);
  ASSERT_EQ(Open(hover, popup_flags::kHover), 0);
  EXPECT_TRUE(IsOpen(menu));
  EXPECT_EQ(gui.PopupCount(), 2);
  hover.previousPopup = &menu;  // even with a previous screen set
  hover.Close(0);
  EXPECT_TRUE(IsOpen(menu));
  EXPECT_EQ(gui.PopupCount(), 1);
  EXPECT_EQ(gui.ClosePopups(), &menu);
  EXPECT_EQ(gui.PopupCount(), 0);
  EXPECT_EQ(gui.ClosePopups(), nullptr);
}

TEST_F(GuiPopups, EventCodesOpenTheirScreensAndOthersDoNothing) {
  for (const char* name : {"EMAIL", "POP_CONQUER", "POP_ELECT", "POP_UNI", "POP_VIC"}) AddScreen(name);
  const struct {
    int code;
    bool mail, multiplayer;
    uint32_t endKind;
    const char* opened;  // null: none
  } cases[] = {
      {96, false, false, 0, "POP_CONQUER"},
      {97, false, false, 0, "POP_ELECT"},
      {98, false, false, 97, "POP_ELECT"},
      {98, false, false, 95, "POP_UNI"},
      {98, false, true, 95, "POP_VIC"},
      {98, false, false, 3, "POP_VIC"},
      {99, false, false, 0, "POP_VIC"},
      {3, true, false, 0, "EMAIL"},
      {3, false, false, 0, nullptr},
      {0, true, false, 0, nullptr},
      {4, true, false, 0, nullptr},
      {95, true, false, 0, nullptr},
      {100, true, false, 0, nullptr},
      {-1, true, false, 0, nullptr},
  };
  RecordingScreen& open = AddScreen("ALREADY");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    gui.ClosePopups();
    ASSERT_EQ(Open(open), 0);
    out.mailWaiting = c.mail;
    out.multiplayer = c.multiplayer;
    out.gameEndKind = c.endKind;
    gui.ShowEventPopup(c.code);
    EXPECT_EQ(IsOpen(open), c.opened == nullptr);  // an event popup closes the others first
    for (auto& screen : screens) {
      if (screen.get() == &open) continue;
      EXPECT_EQ(IsOpen(*screen), c.opened && screen->name == c.opened) << screen->name;
    }
    if (c.opened) {  // centred in the client area
      const Cobjects* root = list.Find(c.opened)->root;
      EXPECT_EQ(root->rect, (ObRect{300, 250, 500, 350}));
    }
  }
}

TEST_F(GuiPopups, WakeAndDayNoticesAskForAFullRefresh) {
  for (int code : {1, 2}) {
    gui.refreshAll = false;
    gui.ShowEventPopup(code);
    EXPECT_TRUE(gui.refreshAll.load()) << code;
  }
}

// The end of the game stays known after the days go on; the clock's and the mail's notices are no
// end of the game.
TEST_F(GuiPopups, TheLastEndOfGameEventIsKept) {
  const struct {
    int code;
    uint32_t last;
  } steps[] = {{2, 0}, {96, 96}, {1, 96}, {3, 96}, {99, 99}, {100, 99}, {2, 99}};
  for (const auto& step : steps) {
    gui.ShowEventPopup(step.code);
    EXPECT_EQ(gui.lastGameEndEvent, step.last) << step.code;
  }
}

}  // namespace gui_popups_test
