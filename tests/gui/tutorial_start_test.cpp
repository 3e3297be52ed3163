// The tutorial's start on the program's GUI manager and screens, from the content's own tutorial
// game: the game loads and is entered, the chapter's first step is current with what it awaits,
// the game closes on the tutorial's date, and "POP_TUT" opens centred, letting clicks past it to the
// game's frame. A chapter without steps or a missing game leaves the player in the menu, told why.
#include "gui/tutorial_start.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/gui_manager.h"
#include "gui/interface_tables.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "platform/app_settings.h"
#include "platform/message_pump.h"
#include "screens/game_interface.h"
#include "screens/tutorial.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/region.h"
#include "world/world.h"

namespace tutorial_start_test {

constexpr int32_t kFasterAction = 1143;

class TutorialStart : public testing::Test {
 protected:
  TutorialStart() {
    // The content's screens, on a list of the test's own: the program's may hold what other tests
    // of this program left in it.
    screens.folder = std::string(VT_SOURCE_CONTENT_DIR) + "/HAPS/";
    screens.host = &GuiManager();
    savedScreens = GuiManager().screens;
    GuiManager().screens = &screens;
    world.Reset();
    auto waits = std::make_unique<CTutorial>();
    waits->values[kTutorialTextColumn] = 2;
    waits->values[kTutorialActionColumn] = kFasterAction;
    auto reads = std::make_unique<CTutorial>();
    reads->values[kTutorialTextColumn] = 3;
    UiTables().tutorial.Append(kChapter, std::move(waits));
    UiTables().tutorial.Append(kChapter, std::move(reads));
  }
  ~TutorialStart() override {
    EndTutorial(GameInterface());
    GuiManager().ClosePopups();
    GuiManager().mode = CGuiManager::kModeMenu;
    platform::MainPump().Reset();
    UiTables().tutorial.Clear();
    App().messageText.clear();
    GuiManager().screens = savedScreens;
  }

  static constexpr int kChapter = 3;
  ScreenList screens;
  ScreenList* savedScreens = nullptr;
  CWorld world;
};

TEST_F(TutorialStart, TheTutorialsGameIsEnteredOnItsFirstStepWithItsPopupOverTheGameFrame) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  CGuiManager& gui = GuiManager();
  CGameInterface& ui = GameInterface();
  ASSERT_GE(StartTutorial(world, kChapter), 0) << App().messageText;

  EXPECT_EQ(gui.mode, CGuiManager::kModeGame);
  ASSERT_NE(world.localRegion, nullptr);
  EXPECT_EQ(world.localRegion->regionId, 10) << "the tutorial plays Calvessa";
  EXPECT_EQ(world.gameState.closingDay, kTutorialClosingDay);
  EXPECT_LT(world.gameState.currentDay, kTutorialClosingDay) << "the game begins before it closes";
  EXPECT_EQ(App().messageText, "");

  EXPECT_TRUE(ui.tutorialActive);
  EXPECT_EQ(ui.tutorialChapter, kChapter);
  ASSERT_EQ(ui.tutorialStep, UiTables().tutorial.Chapter(kChapter)->first);
  EXPECT_EQ(ui.tutorialStep->awaitedAction, kFasterAction);
  EXPECT_EQ(ui.tutorialStep->awaitedValue, 0);
  EXPECT_EQ(ui.tutorialStep->awaitedDisplay, 0);
  ASSERT_NE(ui.tutorialHighlight, nullptr);
  EXPECT_EQ(ui.tutorialHighlight->name, kTutorialFrameName);

  CHap* popup = FindHap(screens, "POP_TUT");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->root, nullptr);
  ASSERT_NE(popup->root->parent, nullptr) << "POP_TUT is open";
  const ObRect placed = popup->root->GetScreenRect();
  EXPECT_EQ(placed[0] + placed[2], gui.ScreenWidth()) << "centred across";
  // The popup's frame takes no click outside the popup: one on the game frame's Faster button goes
  // on to the button (the real-window road clicks it).
  CHap* gameRoot = FindHap(screens, "GAM_ROOT");
  ASSERT_NE(gameRoot, nullptr);
  const ObRect faster = gameRoot->root->FindByName("Faster", -1)->GetScreenRect();
  EXPECT_EQ(popup->root->parent->HitTest(faster[0] + 2, faster[1] + 2, -1, true), nullptr);
}

// A game that ends (its end screen) or is left otherwise than by "End tutorial" ends the tutorial:
// its hold on the clicks would refuse every button of the end screen and of the menu.
TEST_F(TutorialStart, AGameThatEndsOrIsLeftEndsTheTutorial) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  CGameInterface& ui = GameInterface();
  ASSERT_GE(StartTutorial(world, kChapter), 0) << App().messageText;
  Cobjects* frame = ui.tutorialHighlight;
  ASSERT_NE(frame, nullptr);
  frame->state &= ~object_state::kHidden;
  GuiManager().ResetInterfaceState();
  EXPECT_FALSE(ui.tutorialActive);
  EXPECT_EQ(ui.tutorialStep, nullptr);
  EXPECT_EQ(ui.tutorialHighlight, nullptr);
  EXPECT_TRUE(frame->state & object_state::kHidden) << "the highlight frame stays hidden in the next game";
}

TEST_F(TutorialStart, AChapterWithoutStepsOrAMissingGameLeavesThePlayerInTheMenuToldWhy) {
  struct Case {
    const char* what;
    int chapter;
    bool inContent;
    std::string message;
  };
  const Case cases[] = {
      {"chapter 0", 0, true, "The tutorial could not be started: it has no steps."},
      {"a chapter beyond 29", 30, true, "The tutorial could not be started: it has no steps."},
      {"a chapter without steps", 5, true, "The tutorial could not be started: it has no steps."},
      {"no tutorial game", kChapter, false,
       "The saved game \"Ashveil\" could not be loaded: its file is missing or damaged."},
  };
  TempFolder empty;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedCurrentFolder current(c.inContent ? std::filesystem::path(VT_SOURCE_CONTENT_DIR) : empty.path());
    EXPECT_LT(StartTutorial(world, c.chapter), 0);
    EXPECT_EQ(GuiManager().mode, CGuiManager::kModeMenu);
    EXPECT_FALSE(GameInterface().tutorialActive);
    EXPECT_EQ(GameInterface().tutorialStep, nullptr);
    EXPECT_EQ(App().messageText, c.message);
  }
}

}  // namespace tutorial_start_test
