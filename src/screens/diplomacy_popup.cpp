/*
 * Puts up the "POP_DIP" screen through the interface's screen set, handing the caller's parameter
 * on untouched.
 */
#include "screens/diplomacy_popup.h"

#include "gui/gui_manager.h"
#include "gui/screen_operations.h"
#include "screens/game_interface.h"

void OpenDiplomacyPopup(CGameInterface& ui, const BindingValue& param) {
  OpenHapPopup(ui.Gui().ScreenSet(), "POP_DIP", param, -1, -1, BindingValue::Number(kKeepRootValue), false);
}
