#pragma once
// The map box: the screen area that shows the world map. Stand-in: it keeps its own view centre and
// points the interface's second cell at it; no map is drawn and no input reaches it yet.
#include <cstdint>

class CGameInterface;
class HexMap;

class CHmapbox {
 public:
  // Centres the box on a hex: the old centre becomes the previous one (unless the centre is set and
  // does not move), the cell index follows the centre (the column wrapped into the map) and the
  // interface's second cell becomes that cell, or none for index 0 or a centre off the map.
  void CenterOnHex(HexMap& map, CGameInterface& gameInterface, int column, int row);

  int16_t centreColumn = 0;
  int16_t centreRow = 0;
  uint32_t previousCentre = 0;  // column in the low, row in the high 16 bits
  uint32_t centreCell = 0;
};
