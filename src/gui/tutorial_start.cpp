/*
 * Starts a tutorial chapter in a fixed order: the tutorial's state is set, its saved game is named
 * and entered, and only then come the closing day, the highlight frame and the popup. A chapter
 * without steps returns before any state is touched; a later failure goes through EndTutorial. A
 * missing frame or popup does not stop the start.
 */
#include "gui/tutorial_start.h"

#include <mutex>

#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/interface_tables.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "platform/app_settings.h"
#include "screens/game_interface.h"
#include "screens/tutorial.h"
#include "sim/game_files.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace {

// The frame the content refresh puts around the step's object, hidden until a step points at one.
Cobjects* TakeHighlightFrame(ScreenList& screens) {
  CHap* gameRoot = FindHap(screens, "GAM_ROOT");
  if (gameRoot == nullptr || gameRoot->root == nullptr) return nullptr;
  Cobjects* frame = gameRoot->root->FindByName(kTutorialFrameName, kUnlimitedDepth);
  // The hidden bit is added to the state the frame already has, so its other state bits stay as
  // they were.
  if (frame != nullptr) frame->SetState(frame->state | object_state::kHidden, true);
  return frame;
}

}  // namespace

ResultCode StartTutorial(CWorld& world, int chapter) {
  CGameInterface& ui = GameInterface();
  const CLList* steps = UiTables().tutorial.Chapter(chapter);
  if (steps == nullptr || steps->first == nullptr) {
    App().messageText = "The tutorial could not be started: it has no steps.";
    return kResultFail;
  }
  // The tutorial runs before its game is entered, so that no opening tip shows over it.
  ui.tutorialActive = true;
  ui.tutorialChapter = chapter;
  MakeTutorialStepCurrent(ui, static_cast<CTutorial*>(steps->first));
  NameSavedGameToLoad(world, kTutorialGameName);
  const ResultCode result = BeginAndEnterGame(world, kSavedGameCacheFolder);
  CGuiManager& gui = ui.Gui();
  // A start can succeed without reaching game mode, and that counts as a failure too. With result
  // 0 and the menu still showing, the message is set here and kResultFail is returned; a negative
  // result is passed on as it is.
  if (result < 0 || gui.mode != CGuiManager::kModeGame) {
    EndTutorial(ui);
    if (result >= 0) App().messageText = "The tutorial's game is already decided.";
    return result < 0 ? result : kResultFail;
  }
  {
    // Held for this one write and released before the screens are searched and the popup is
    // opened.
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    world.gameState.closingDay = kTutorialClosingDay;
  }
  ScreenList& screens = gui.screens != nullptr ? *gui.screens : Screens();
  ui.tutorialHighlight = TakeHighlightFrame(screens);
  CHap* popup = OpenHapPopup(screens, "POP_TUT", BindingValue::Number(chapter), -1, -1,
                             BindingValue::Number(kKeepRootValue), false);
  if (popup != nullptr && popup->root != nullptr) gui.LetClicksPastPopup(*popup->root);
  gui.RequestFullRefresh();
  return result;
}
