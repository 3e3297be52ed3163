/*
 * Requests a full refresh on each call, after clearing the pending pair for 0.
 */
#include "screens/region_popup.h"

#include "gui/gui_manager.h"
#include "screens/game_interface.h"

void CloseRegionPopup(CGameInterface& gameInterface, int next) {
  if (next == 0) {
    gameInterface.pendingPopupValues[0] = 0;
    gameInterface.pendingPopupValues[1] = 0;
  }
  GuiManager().RequestFullRefresh();
}
