#include "gui/loading_wait.h"

#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "world/net_slot.h"
#include "world/world.h"

bool OpenLoadingWait(CGuiManager& gui, const CWorld& world) {
  if (!world.Net().multiplayer || EveryRemotePlayerHasReported(world.netSlots)) return false;
  return gui.OpenHapPopup(kLoadingWaitScreen, 0, kCentredX, -1);
}

void CloseLoadingWaitOnceLoaded(CGuiManager& gui, const CWorld& world) {
  if (!EveryRemotePlayerHasReported(world.netSlots)) return;
  CHap* wait = FindHap(gui.ScreenSet(), kLoadingWaitScreen);
  // Open means hung in a popup frame; a screen never opened, or closed by its player, has no parent.
  if (wait != nullptr && wait->root != nullptr && wait->root->parent != nullptr) gui.ClosePopup(wait->root, true);
}
