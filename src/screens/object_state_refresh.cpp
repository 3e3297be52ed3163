// The per-object refresh steps of the game screens by display id, and their owner-draw hook. So far
// the minimap's host: the object with display id 98 holds the minimap on every screen that shows
// one, and the host with action id 98 tells the map view it was drawn.
#include "gui/gui_manager.h"
#include "gui/screen.h"

namespace {
constexpr int32_t kMinimapHost = 98;
}  // namespace

void CHap::RefreshObjectState(Cobjects* object) {
  if (object != nullptr && object->data == kMinimapHost) GuiManager().mapView.AttachMinimap(object);
}

void CHap::RefreshObjectContent(Cobjects* object) {
  if (object != nullptr && object->data == kMinimapHost && object->FirstChild() == nullptr)
    GuiManager().mapView.AttachMinimap(object);
}

void CHap::NotifyObject(Cobjects* object) {
  if (object != nullptr && object->action == kMinimapHost) GuiManager().mapView.OnScreenShown();
}
