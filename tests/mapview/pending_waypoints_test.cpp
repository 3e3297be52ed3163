// The route laid out for the next order: the walk between its hexes (pieces that join at their
// sides, the last hex following the pointer, a pair of equal hexes, a hex the walk cannot reach) and
// the route pass drawing it only while waypoints are edited.
#include "mapview/pending_waypoints.h"

#include <tuple>
#include <vector>

#include "world_pass_fixture.h"

namespace pending_waypoints_test {

using Piece = std::tuple<uint32_t, int, int>;

class PendingRoute : public WorldPassFixture {
 protected:
  // Turned off here so that it is reset even when a failed ASSERT leaves a test early.
  ~PendingRoute() override { gui.pointerModes.waypointEditing = 0; }
  // The route is taken by reference because the walk writes to it: stepCount, and with the follow
  // flag the last set hex. Pieces become tuples so that whole lists can be compared at once.
  std::vector<Piece> Walk(PendingWaypoints& route, uint32_t hover) {
    std::vector<RoutePiece> out;
    WalkPendingWaypoints(world.map, route, hover, 0, &out);
    std::vector<Piece> pieces;
    for (const RoutePiece& p : out) pieces.emplace_back(p.hex, p.entry, p.exit);
    return pieces;
  }
  // Fills the front of the array of eight; std::copy has no bound check here, so pass no more than
  // eight hexes.
  static PendingWaypoints Route(std::vector<uint32_t> hexes, uint32_t follow = 0, int style = 0) {
    PendingWaypoints route;
    std::copy(hexes.begin(), hexes.end(), route.hexes.begin());
    route.followFlags = follow;
    route.routeStyle = style;
    return route;
  }
};

TEST_F(PendingRoute, TheWalkJoinsItsPiecesFollowsThePointerAndEndsEachPair) {
  const uint32_t a = Packed(2, 1), down2 = Packed(2, 3), far = Packed(4, 2);
  // Each piece is its hex, the side entered by and the side left by. 6 means no side, as at the
  // start of a pair, and the end piece repeats its entry as its exit. Going down leaves by side 4
  // and enters the next hex by 5 - 4 = 1.
  const std::vector<Piece> straightDown = {{a, 6, 4}, {Packed(2, 2), 1, 4}, {down2, 1, 1}};
  const uint32_t follow = PendingWaypoints::kFollowPointer;
  struct Case {
    const char* what;
    PendingWaypoints route;
    uint32_t hover;
    std::vector<Piece> pieces;
    int stepCount;
  };
  Case cases[] = {
      {"two rows down", Route({a, down2}), 0, straightDown, 2},
      {"the last hex follows the pointer", Route({a, far}, follow), down2, straightDown, 2},
      {"no hovered hex: nothing", Route({a, far}, follow), 0, {}, 0},
      {"equal hexes: an end piece without a direction", Route({a, a}), 0, {{a, 6, 6}}, 0},
      {"a style without pieces walks all the same", Route({a, down2}, 0, 3), 0, {}, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Walk(c.route, c.hover), c.pieces);
    EXPECT_EQ(c.route.stepCount, c.stepCount);
  }

  // Across columns: every piece enters by the side the previous one left by, and the walk ends on
  // its hex; a second pair starts afresh.
  PendingWaypoints across = Route({a, far, Packed(4, 3)});
  const std::vector<Piece> pieces = Walk(across, 0);
  ASSERT_GE(pieces.size(), 4u);
  EXPECT_EQ(std::get<1>(pieces[0]), 6);
  // Finds where the first pair ends. The hex "far" turns up twice in a row, as that end and as the
  // start of the second pair, which is why the piece after farEnd enters by 6 again.
  size_t farEnd = 0;
  while (std::get<0>(pieces[farEnd]) != far) ++farEnd;
  for (size_t i = 1; i <= farEnd; ++i) EXPECT_EQ(std::get<1>(pieces[i]), 5 - std::get<2>(pieces[i - 1])) << i;
  EXPECT_EQ(pieces[farEnd + 1], (Piece{far, 6, 4}));
  EXPECT_EQ(pieces.back(), (Piece{Packed(4, 3), 1, 1}));
  EXPECT_EQ(across.stepCount, 1) << "the last pair's steps";

  PendingWaypoints full = Route({a, a, a, a, a, a, a, far}, follow);
  Walk(full, down2);
  EXPECT_EQ(full.hexes[7], down2) << "all eight set: the eighth follows";
  EXPECT_EQ(full.hexes[6], a);

  PendingWaypoints offMap = Route({a, Packed(2, 9)});
  const std::vector<Piece> cut = Walk(offMap, 0);
  EXPECT_LE(offMap.stepCount, PendingWaypoints::kMostStepsPerPair);
  EXPECT_EQ(std::get<0>(cut.back()), Packed(2, 9)) << "the walk leaves the map and stops; the pair's end is drawn";
}

TEST_F(PendingRoute, ThePassDrawsTheRouteOnlyWhileWaypointsAreEdited) {
  // Two different colours, so the sprite's colour tells which option was used: order mode 1 takes
  // entry 3, mode 12 takes entry 4.
  Options().optionColors[3] = 0xC8101010;
  Options().optionColors[4] = 0xC8202020;
  view.pendingWaypoints = Route({Packed(2, 1), Packed(2, 3)});
  DrawUnitRoutes(view, canvas);
  EXPECT_TRUE(canvas.sprites.empty()) << "not editing";

  gui.pointerModes.waypointEditing = 1;
  for (const auto& [mode, colour] : {std::pair{1, 0xC8101010u}, std::pair{12, 0xC8202020u}}) {
    // Sprites add up over calls, so without this the second mode would find four instead of two.
    canvas.Clear();
    view.pendingWaypoints.orderMode = mode;
    DrawUnitRoutes(view, canvas);
    ASSERT_EQ(canvas.sprites.size(), 2u) << "the pieces of the visible rows 1 and 2, not of row 3";
    EXPECT_EQ(canvas.sprites[0].source.left, RoutePieceCell(0, 6, 4).left);
    EXPECT_EQ(canvas.sprites[0].source.top, RoutePieceCell(0, 6, 4).top);
    EXPECT_EQ(canvas.sprites[1].source.left, RoutePieceCell(0, 1, 4).left);
    EXPECT_EQ(canvas.sprites[1].source.top, RoutePieceCell(0, 1, 4).top);
    EXPECT_EQ(canvas.sprites[0].colour, colour) << mode;
  }
}

}  // namespace pending_waypoints_test
