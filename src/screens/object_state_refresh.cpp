// The per-object state refresh of the game screens by display id, and their owner-draw hook. So far
// the minimap's host: the object with display id 98 holds the minimap on every screen that shows
// one, and the host with action id 98 tells the map view it was drawn. (The content refresh is
// content_refresh.cpp.)
#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "screens/screen_map_view.h"

namespace {

constexpr int32_t kMinimapHost = 98;

}  // namespace

CMapView& MapViewOf(const CHap& screen) {
  auto* manager = dynamic_cast<CGuiManager*>(screen.List().host);
  return (manager != nullptr ? *manager : GuiManager()).mapView;
}

void CHap::RefreshObjectState(Cobjects* object) {
  if (object != nullptr && object->data == kMinimapHost) MapViewOf(*this).AttachMinimap(object);
}

void CHap::NotifyObject(Cobjects* object) {
  if (object != nullptr && object->action == kMinimapHost) MapViewOf(*this).OnScreenShown();
}
