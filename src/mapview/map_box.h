#pragma once
// The map box: the screen that owns the GUI object the map is drawn in (the game root's map-box
// frame, or the map editor's), so the object's mouse messages reach it (map_box_input.cpp): the
// pointer's hex becomes the hover hex, the buttons select, band, order and drag the map, the wheel
// zooms. It also keeps the view centre that the hex selection follows.
#include <cstdint>

#include "gui/screen.h"

class CGameInterface;
class CMapView;
class HexMap;

class CHmapbox : public CHap {
 public:
  CHmapbox() = default;

  // Centres the box on a hex: the old centre becomes the previous one (unless the centre is set and
  // does not move), the cell index follows the centre (the column wrapped into the map) and the
  // interface's second cell becomes that cell, or none for index 0 or a centre off the map.
  void CenterOnHex(HexMap& map, CGameInterface& gameInterface, int column, int row);

  // The mouse messages 512..525 on the map box; x and y are the pointer in client coordinates and
  // wparam the MK_ word (the wheel's delta and the X button in its high 16 bits). The GUI mode
  // without a map ignores them all.
  void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t wparam, int x,
                     int y, Cobjects* object, int extra) override;

  CMapView* view = nullptr;  // the view that owns the box

  int16_t centreColumn = 0;
  int16_t centreRow = 0;
  uint32_t previousCentre = 0;  // column in the low, row in the high 16 bits
  uint32_t centreCell = 0;
};
