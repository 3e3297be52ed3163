/*
 * Turns a short list of waypoints into single hex steps and, on request, into pieces to draw. The
 * walk is greedy: StepToward picks a direction from the two positions alone, and
 * WalkPendingWaypoints repeats it until the pair's end is reached. The route record is both input
 * and output, as the walk can overwrite its last waypoint and refills its step list for each pair.
 */
#include "mapview/pending_waypoints.h"

#include <cstdlib>

#include "data/game_options.h"
#include "world/hex_map.h"
#include "world/hex_position.h"

namespace {

constexpr int kUp = 1, kDown = 4;
constexpr int kPiecesStyles = 2;  // styles 0..2 have pieces
constexpr int kCutOrderModes[] = {12, 13};

// The direction of one step from a toward b: up a row while b lies above (counting a's column half
// row), else down; a column across when b lies further across than the rows give.
int StepToward(const HexMap& map, uint32_t a, uint32_t b) {
  const int ax = HexColumn(a), ay = HexRow(a), bx = HexColumn(b), by = HexRow(b);
  // Odd columns sit half a row lower, so a hex in one counts a row at the same height as above it.
  // From column 3, row 5 to column 5, row 5, v is 1 and the step goes up.
  const int v = (ax & 1) + ay - by;
  int direction = v > 0 ? kUp : kDown;
  int dx = ax - bx;
  if (map.Wraps()) {
    const int w = static_cast<int>(map.Width());
    // Takes the shorter way round: on a map 100 wide, from column 98 to column 1, dx is 97 and
    // becomes -3, so the step goes right across the seam.
    if (dx > w / 2)
      dx -= w;
    else if (dx < -(w / 2))
      dx += w;
  }
  // One less than up or down leans left, one more leans right: 0 and 2 beside up, 3 and 5 beside
  // down.
  if (std::abs(dx) > std::abs(v / 2)) direction += dx > 0 ? -1 : 1;
  return direction;
}

}  // namespace

size_t PendingWaypoints::Count() const {
  size_t n = 0;
  while (n < kHexes && hexes[n] != 0) ++n;
  return n;
}

uint32_t PendingRouteColour(int32_t orderMode) {
  const bool cut = orderMode == kCutOrderModes[0] || orderMode == kCutOrderModes[1];
  return Options().optionColors[cut ? 4 : 3];
}

void WalkPendingWaypoints(const HexMap& map, PendingWaypoints& route, uint32_t hoverHex, uint32_t colour,
                          std::vector<RoutePiece>* pieces) {
  const bool follow = (route.followFlags & PendingWaypoints::kFollowPointer) != 0;
  // Leaves the route, its steps and the pieces as they were.
  if (follow && hoverHex == 0) return;
  const bool draw = pieces != nullptr && route.routeStyle >= 0 && route.routeStyle <= kPiecesStyles;
  auto& hexes = route.hexes;
  for (size_t i = 0; i + 1 < PendingWaypoints::kHexes; ++i) {
    if (hexes[i] == 0 || hexes[i + 1] == 0) break;
    // The pair is the last when no hex follows it; testing the array's end first keeps hexes[i +
    // 2] inside the array. The hovered hex is stored in the route itself and remains there after
    // the walk.
    if (follow && (i + 2 == PendingWaypoints::kHexes || hexes[i + 2] == 0)) hexes[i + 1] = hoverHex;
    uint32_t a = hexes[i];
    const uint32_t b = hexes[i + 1];
    int entry = kNoDirection;
    route.steps.clear();
    while (a != b && a != 0 && static_cast<int>(route.steps.size()) < PendingWaypoints::kMostStepsPerPair) {
      const int direction = StepToward(map, a, b);
      route.steps.push_back(static_cast<uint8_t>(direction));
      // A piece records the side the route came in by and the side it leaves by; a pair's first
      // hex has no entry side.
      if (draw) pieces->push_back({a, static_cast<uint8_t>(entry), static_cast<uint8_t>(direction), colour});
      entry = OppositeDirection(direction);
      a = map.Neighbour(a, direction);
    }
    // The end has no way out, so its entry side fills both fields. It is appended even when the
    // walk stopped short of it.
    if (draw) pieces->push_back({b, static_cast<uint8_t>(entry), static_cast<uint8_t>(entry), colour});
    route.stepCount = static_cast<int32_t>(route.steps.size());
  }
}
