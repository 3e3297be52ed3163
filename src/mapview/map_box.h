#pragma once
// The map box: the screen that owns the GUI object the map is drawn in (the game root's map-box
// frame, or the map editor's), so the object's mouse messages reach it. Its input handling comes
// with the map box's own input rules; until then it keeps the view centre that the hex selection
// follows.
#include <cstdint>

#include "gui/screen.h"

class CGameInterface;
class HexMap;

class CHmapbox : public CHap {
 public:
  CHmapbox() = default;

  // Centres the box on a hex: the old centre becomes the previous one (unless the centre is set and
  // does not move), the cell index follows the centre (the column wrapped into the map) and the
  // interface's second cell becomes that cell, or none for index 0 or a centre off the map.
  void CenterOnHex(HexMap& map, CGameInterface& gameInterface, int column, int row);

  int16_t centreColumn = 0;
  int16_t centreRow = 0;
  uint32_t previousCentre = 0;  // column in the low, row in the high 16 bits
  uint32_t centreCell = 0;
};
