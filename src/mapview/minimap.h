#pragma once
// The minimap's two screens. The minimap picture (a bitmap object hung into whichever screen object
// hosts the minimap) is the root of CHminimap; the view rectangle (a box inside the picture) belongs
// to CHminimaprect, which the minimap holds as a member. A click on the picture recentres the map, a
// drag of the rectangle scrolls it, and the wheel over either zooms as over the map box.
#include "gui/screen.h"

class CMapView;

class CHminimaprect : public CHap {
 public:
  explicit CHminimaprect(CMapView& view) : view_(view) {}
  // Moves while dragging scroll the map so the rectangle follows the pointer; any press starts a
  // drag (the cursor is kept inside the minimap), any release ends it; the wheel goes to the map box.
  void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t wparam, int x, int y,
                     Cobjects* object, int extra) override;

 private:
  CMapView& view_;
};

class CHminimap : public CHap {
 public:
  explicit CHminimap(CMapView& view) : rect(view), view_(view) {}
  // A left press or double click puts the clicked point at the view's centre and starts a drag of
  // the rectangle; the wheel goes to the map box.
  void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t wparam, int x, int y,
                     Cobjects* object, int extra) override;

  CHminimaprect rect;

 private:
  CMapView& view_;
};
