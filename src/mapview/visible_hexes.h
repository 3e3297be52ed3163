#pragma once
// The walk of the frame's passes over the visible hex rectangle: rows y0 .. y1 - 1, columns
// x0 .. x1 - 1. On a wrapping map x1 may pass the map's width: such a column reads the cell of its
// column modulo the width and is drawn where it stands, one map width right of that cell's own
// place, so the seam shows the map's first columns again. The hex at column 0, row 0 is never
// visited (a packed position cannot name it), nor a hex off the map.
#include <cstdint>
#include <functional>

#include "mapview/hex_geometry.h"

class CMapView;

struct VisibleHex {
  uint32_t cellIndex = 0;  // row x width + the reduced column
  int column = 0;          // the cell's column, 0 .. width - 1
  int row = 0;
  MapPoint centre;  // where to draw it, in map pixels
};

void ForEachVisibleHex(const CMapView& view, const std::function<void(const VisibleHex&)>& visit);

// A packed hex (column in the low, row in the high signed 16 bits) as the walk would visit it: the
// column reduced into the map, drawn a map width further right when that puts it left of the
// visible rectangle's first column. Nothing for 0, a row off the map, or a column off a map that does
// not wrap.
bool VisibleHexOf(const CMapView& view, uint32_t hex, VisibleHex& out);
// The packed hex of a cell index (0 for an index off the map).
uint32_t PackedHexOfCell(const CMapView& view, uint32_t cellIndex);
