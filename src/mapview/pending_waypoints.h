#pragma once
// The route the player is laying out on the map before giving the order: up to eight hexes, the
// first where the order's lead unit stands, each later one a waypoint picked with Alt and a right
// click; the last follows the pointer until the order is given. The route pass draws it hex by hex
// with route pieces; the walk between two waypoints goes straight across the hexes (no search), as
// the player laid it.
#include <array>
#include <cstdint>
#include <vector>

#include "mapview/unit_routes.h"

class HexMap;

struct PendingWaypoints {
  static constexpr size_t kHexes = 8;
  static constexpr int kMostStepsPerPair = 2048;
  std::array<uint32_t, kHexes> hexes{};  // the route; the first 0 ends it
  int32_t routeStyle = 0;                // piece style 0..2; any other draws no pieces
  uint32_t followFlags = 0;              // kFollowPointer
  int32_t orderMode = 0;                 // the order being laid out: 12 and 13 take another colour
  int32_t stepCount = 0;                 // out: the steps of the last pair walked
  std::vector<uint8_t> steps;            // out: their directions

  static constexpr uint32_t kFollowPointer = 0x1;  // the last hex follows the hovered hex

  // The number of hexes before the first 0.
  size_t Count() const;
};

// The colours of a route being laid out ("optioncolors:" 3, or 4 for the order modes 12 and 13).
uint32_t PendingRouteColour(int32_t orderMode);

// Walks the route pair by pair: with kFollowPointer the last hex (the eighth when all are set)
// becomes `hoverHex` first, and nothing happens without a hovered hex. Each step goes toward the
// pair's end, up or down a row and across a column as the rows allow; at most kMostStepsPerPair
// steps per pair, so a waypoint that cannot be reached ends the pair there. With `pieces`, the
// pieces of the walked hexes and each pair's end are appended in `colour` (none for a style above
// 2). The last pair's steps are kept in the record.
void WalkPendingWaypoints(const HexMap& map, PendingWaypoints& route, uint32_t hoverHex, uint32_t colour,
                          std::vector<RoutePiece>* pieces);
