#pragma once
// Where the player's selected units are going, as the map draws it: a unit that follows a planned
// path shows the path's remaining steps hex by hex, drawn with route pieces of the map atlas that
// join at the hexes' edges; a unit heading for its destination without such a path shows a straight
// line to it. The world is read into a picture (GatherSelectionRoutes) only while the simulation is
// between ticks, since a path's steps are planned again during one; the frame draws the picture
// it last gathered.
#include <cstdint>
#include <span>
#include <vector>

#include "mapview/hex_geometry.h"
#include "platform/main_window.h"

class CUnitPath;
class CWorld;
class HexMap;

// A route piece: its hex, the side the route comes in by and the side it leaves by (directions
// 0..5, 6 for none: a start or an end).
struct RoutePiece {
  uint32_t hex = 0;
  uint8_t entry = 6, exit = 6;
  uint32_t colour = 0;
};

struct RouteLine {
  MapPoint from, to;  // map pixels, y downwards
  uint32_t colour = 0;
};

struct UnitRoutePicture {
  std::vector<RoutePiece> pieces;
  std::vector<RouteLine> lines;
  void Clear() {
    pieces.clear();
    lines.clear();
  }
};

// The piece styles: 0 and 1 for waypoints being edited, 2 for the units' paths.
inline constexpr int kPathRouteStyle = 2;

// The map-atlas cell of the piece of `style` (0..2) for a route entering by `entry` and leaving by
// `exit`: a stub toward one side in the first row of the style, a turn between two sides in the
// second. An empty rectangle for another style or a direction outside 0..6.
platform::Rect RoutePieceCell(int style, int entry, int exit);

// The pieces of a path's remaining steps, from the current segment's start: each step is a piece
// from the side the route came in by to the step's direction, and the last hex an end piece. A
// step byte outside 0..6 draws no piece and does not move; the next piece then starts afresh.
void AppendPathSteps(const HexMap& map, const CUnitPath& path, uint32_t colour, std::vector<RoutePiece>& out);

// The routes of the listed units (the selection): each that is alive, of a type, with a movement
// order and a destination, coloured by the unit's category ("optioncolors:" 7..10).
void GatherSelectionRoutes(CWorld& world, std::span<const uint32_t> unitIds, UnitRoutePicture& out);
