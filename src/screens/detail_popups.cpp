/*
 * Opens a detail popup at the pointer, filling its binding slot first so the number is there on
 * opening.
 */
#include "screens/detail_popups.h"

#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "screens/game_interface.h"

void OpenDetailPopup(CGameInterface& ui, const char* popup, int32_t shown) {
  ui.slotValues[kDetailSlot] = BindingValue::Number(shown);
  const PlatformPoint pointer = Platform().GetCursorPos();
  ui.Gui().OpenHapPopup(popup, 0, pointer.x, pointer.y);
}
