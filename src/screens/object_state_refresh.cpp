// The per-object refresh steps of the game screens by display id, and their owner-draw hook. So far
// the minimap's host: the object with display id 98 holds the minimap on every screen that shows
// one, and the host with action id 98 tells the map view it was drawn.
#include "gui/gui_manager.h"
#include "gui/screen.h"

namespace {

constexpr int32_t kMinimapHost = 98;

// The map view of the GUI manager that shows the screen's list (the program's by default).
CMapView& MapViewOf(const CHap& screen) {
  auto* manager = dynamic_cast<CGuiManager*>(screen.List().host);
  return (manager != nullptr ? *manager : GuiManager()).mapView;
}

}  // namespace

void CHap::RefreshObjectState(Cobjects* object) {
  if (object != nullptr && object->data == kMinimapHost) MapViewOf(*this).AttachMinimap(object);
}

void CHap::RefreshObjectContent(Cobjects* object) {
  if (object != nullptr && object->data == kMinimapHost && object->FirstChild() == nullptr)
    MapViewOf(*this).AttachMinimap(object);
}

void CHap::NotifyObject(Cobjects* object) {
  if (object != nullptr && object->action == kMinimapHost) MapViewOf(*this).OnScreenShown();
}
