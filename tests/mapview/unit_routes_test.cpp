// The selected units' routes and the band box on the recording canvas: which atlas piece a route
// takes through a hex, the pieces of a path's remaining steps, the lines of units without a path,
// and the band box's bars.
#include "mapview/unit_routes.h"

#include <tuple>
#include <vector>

#include "world/unit_order_bits.h"
#include "world_pass_fixture.h"

namespace unit_routes_test {

// Checks the routes at three levels: RoutePieceCell maps a style and two hex sides to an atlas
// cell, AppendPathSteps turns a path into pieces that each name a hex with its entry and exit
// side, and DrawUnitRoutes puts the pieces of the selected units on the canvas. Sides are numbered
// 0-5, and 6 means no side, as where a route begins. DrawBandBox is tested apart, from the view's
// band fields and zoom.
TEST(RoutePieceCell, StubsInTheFirstRowTurnsInTheSecondTheSameEitherWay) {
  struct Case {
    int style, entry, exit, left, top;
  };
  // A piece with 6 on one side, or the same side twice, is a stub 64 texels times its side from
  // the left: side 3 gives 192, side 4 gives 256. Two different sides make a turn, and swapping
  // them keeps the cell, as 3 and 5 do at 832.
  const Case cases[] = {
      {2, 6, 6, 0, 640},   {2, 6, 3, 192, 640}, {2, 4, 6, 256, 640}, {2, 4, 4, 256, 640},
      {2, 0, 1, 0, 704},   {2, 1, 0, 0, 704},   {2, 3, 5, 832, 704}, {2, 5, 3, 832, 704},
      {2, 1, 4, 448, 704}, {0, 6, 6, 0, 768},   {1, 2, 5, 576, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.entry << " " << c.exit);
    const platform::Rect cell = RoutePieceCell(c.style, c.entry, c.exit);
    EXPECT_EQ(cell.left, c.left);
    EXPECT_EQ(cell.top, c.top);
    EXPECT_EQ(cell.right - cell.left, 64);
    EXPECT_EQ(cell.bottom - cell.top, 64);
  }
  for (const auto& [style, entry, exit] : {std::tuple{3, 0, 1}, std::tuple{2, 7, 0}, std::tuple{-1, 6, 6}}) {
    const platform::Rect none = RoutePieceCell(style, entry, exit);
    EXPECT_EQ(none.right - none.left, 0) << style << " " << entry << " " << exit;
  }
}

class UnitRoutes : public WorldPassFixture {
 protected:
  // The selection lives in GameInterface(), outside the fixture, and would carry over into the
  // next test.
  ~UnitRoutes() override { GameInterface().unitSelection.Clear(); }

  // The fixture's unit walking `steps` from the hex (2, 1), its path's goal its destination.
  CUnitList& Walker(std::vector<uint8_t> steps, uint32_t flags = 0, int index = 0) {
    CUnitList& unit = AddUnit(1);
    unit.rec.workingOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
    unit.rec.workingOrders.word[order_word::kDestination] = Packed(4, 3);
    auto path = std::make_unique<CUnitPath>();
    path->head.start = Packed(kColumn, kRow);
    path->head.goal = Packed(4, 3);
    path->head.segmentStart = Packed(kColumn, kRow);
    path->head.stepIndex = index;
    // Must come before steps is moved into the path below; after that its size is no longer the
    // path's.
    path->head.stepCount = static_cast<uint32_t>(steps.size());
    path->head.flags = flags;
    path->steps = std::move(steps);
    unit.paths[0] = std::move(path);
    return unit;
  }
  using Piece = std::tuple<uint32_t, int, int>;
  std::vector<Piece> Pieces(const CUnitList& unit) {
    std::vector<RoutePiece> out;
    AppendPathSteps(world.map, *unit.paths[0], 0, out);
    std::vector<Piece> pieces;
    for (const RoutePiece& p : out) pieces.emplace_back(p.hex, p.entry, p.exit);
    return pieces;
  }
};

// Steps name directions: 1 is up, 4 down, 2 up-right, 3 down-left, 5 down-right. The next hex is
// entered by side 5 minus the step, so a step of 4 enters by 1 and a step of 5 by 0. The first
// piece has entry 6, and a path that ends on the map closes with a piece whose entry and exit are
// equal.
TEST_F(UnitRoutes, APathsRemainingStepsBecomePiecesThatJoinAtTheirSides) {
  // Down, down, down-right from the even column 2: (2, 2), (2, 3), then (3, 3).
  EXPECT_EQ(
      Pieces(Walker({4, 4, 5})),
      (std::vector<Piece>{{Packed(2, 1), 6, 4}, {Packed(2, 2), 1, 4}, {Packed(2, 3), 1, 5}, {Packed(3, 3), 0, 0}}));
  // The walk starts from segmentStart whatever the index: the skipped step does not move the start
  // off (2, 1).
  EXPECT_EQ(Pieces(Walker({4, 4}, 0, 1)), (std::vector<Piece>{{Packed(2, 1), 6, 4}, {Packed(2, 2), 1, 1}}))
      << "from the step index on";
  EXPECT_TRUE(Pieces(Walker({4, 4}, 0, 2)).empty()) << "the step index at the count: nothing left";
  // The flag 0x10 turns step 1 into its opposite, 5 - 1 = 4, hence the pieces of a step down.
  EXPECT_EQ(Pieces(Walker({1}, 0x10)), (std::vector<Piece>{{Packed(2, 1), 6, 4}, {Packed(2, 2), 1, 1}}))
      << "reversed directions";
  EXPECT_EQ(Pieces(Walker({9, 4})), (std::vector<Piece>{{Packed(2, 1), 6, 4}, {Packed(2, 2), 1, 1}}))
      << "a step byte that is no direction draws nothing and does not move";
  EXPECT_EQ(Pieces(Walker({1, 1})), (std::vector<Piece>{{Packed(2, 1), 6, 1}, {Packed(2, 0), 4, 1}}))
      << "a step off the map ends the route";
}

TEST_F(UnitRoutes, TheSelectionsRoutesShowOnlyTheirVisiblePiecesAndLinesWhereNoPathLeads) {
  Options().optionColors[7] = 0xC8010203;
  Options().optionColors[8] = 0xC8040506;
  // Down-left twice, out of the view (columns 2 and 3, rows 1 and 2), and back up-right twice to
  // where it began.
  CUnitList& walker = Walker({3, 3, 2, 2});
  CUnitList& heading = AddUnit(1);
  heading.rec.category = 1;
  heading.rec.workingOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
  heading.rec.workingOrders.word[order_word::kDestination] = Packed(kColumn + 2, kRow);
  CUnitList& idle = AddUnit(1);
  CUnitList& unselected = Walker({4});
  for (const CUnitList* unit : {&walker, &heading, &idle}) GameInterface().unitSelection.AddToSelection(unit->rec.id);
  (void)unselected;

  DrawUnitRoutes(view, canvas);
  // Four steps make five pieces; the first and the last lie on (2, 1), and the three between fall
  // outside the view.
  ASSERT_EQ(canvas.sprites.size(), 2u) << "the path's two pieces on the one visible hex";
  EXPECT_EQ(canvas.sprites[0].source.left, RoutePieceCell(2, 6, 3).left);
  EXPECT_EQ(canvas.sprites[1].source.left, RoutePieceCell(2, 3, 3).left) << "back in from the lower left: an end piece";
  EXPECT_EQ(canvas.sprites[0].colour, 0xC8010203u);
  ASSERT_EQ(canvas.quads.size(), 1u) << "a line for the unit heading to its destination without a path";
  const FlatQuad& line = canvas.quads[0];
  EXPECT_EQ(line.colour, 0xC8040506u);
  const MapPoint from = HexCentre(kColumn, kRow), to = HexCentre(kColumn + 2, kRow);
  // Corners 0 and 3 are the line's starting end, 1 and 2 its far end; the midpoints of both lie on
  // hex centres.
  EXPECT_FLOAT_EQ((line.x[0] + line.x[3]) / 2, from.x);
  EXPECT_FLOAT_EQ((line.x[1] + line.x[2]) / 2, to.x);
  EXPECT_FLOAT_EQ((line.y[0] + line.y[3]) / 2, view.mapHeightPx - from.y);
  EXPECT_FLOAT_EQ(line.y[0] - line.y[3], 3.0f) << "3 map pixels wide";

  canvas.Clear();
  walker.rec.flags |= unit_flags::kDead;
  heading.rec.workingOrders.word[order_word::kDestination] = 0;
  DrawUnitRoutes(view, canvas);
  EXPECT_TRUE(canvas.sprites.empty() && canvas.quads.empty()) << "a dead unit and one without a destination";

  canvas.Clear();
  // Alive again, so that the mode alone explains the missing sprites. The other unit still has no
  // destination, so an empty quad list would prove nothing here.
  walker.rec.flags &= ~unit_flags::kDead;
  gui.mode = CGuiManager::kModeMapEditor;
  DrawUnitRoutes(view, canvas);
  EXPECT_TRUE(canvas.sprites.empty()) << "no routes in the map editor";
}

TEST_F(UnitRoutes, TheBandBoxDrawsItsShadowThenItsBarsAndNothingWhenFlat) {
  view.bandActive = true;
  view.bandStartX = 100.0f;
  view.bandStartY = 50.0f;
  view.bandExtentX = -40.0f;  // dragged up and left
  view.bandExtentY = 0.0f;
  DrawBandBox(view, canvas);
  EXPECT_TRUE(canvas.quads.empty()) << "no height";

  view.bandExtentY = -20.0f;
  view.zoom = 2.0f;
  DrawBandBox(view, canvas);
  ASSERT_EQ(canvas.quads.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(canvas.quads[i].colour, i < 4 ? 0xAF000000u : 0xAF00FF00u) << i;
  const FlatQuad& top = canvas.quads[4];
  // Negative extents are put in order: the box spans x from 100 - 40 = 60 to 100 and y from 50 -
  // 20 = 30 to 50.
  EXPECT_FLOAT_EQ(top.x[0], 60.0f);
  EXPECT_FLOAT_EQ(top.x[1], 100.0f);
  EXPECT_FLOAT_EQ(top.y[0], view.mapHeightPx - 30.0f);
  EXPECT_FLOAT_EQ(top.y[2], view.mapHeightPx - 34.0f) << "two screen pixels at two map pixels each";
  // One screen pixel is two map pixels at this zoom, so 60 becomes 62.
  EXPECT_FLOAT_EQ(canvas.quads[0].x[0], 62.0f) << "the shadow one screen pixel right";

  canvas.Clear();
  view.bandActive = false;
  DrawBandBox(view, canvas);
  EXPECT_TRUE(canvas.quads.empty());
}

}  // namespace unit_routes_test
