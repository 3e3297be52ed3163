// Terrain tiles, the grid and borders, and the selected and pointer highlights on the recording
// canvas: cells, places, colours, fades.
#include "gfx/texture.h"
#include "mapview/border_pieces.h"
#include "mapview/far_terrain.h"
#include "mapview/hex_sprites.h"
#include "world/world_digest.h"
#include "world_pass_fixture.h"

namespace hex_highlights_test {

// The canvas keeps what each pass drew until Clear, so a test that skips Clear between two passes
// counts the sprites of both.
class WorldPasses : public WorldPassFixture {};

TEST_F(WorldPasses, TerrainTilesReadTheirCellAcrossTheWrapSeam) {
  world.AllocateMap(6, 4, map_flags::kWrapColumns);
  view.ResetZoomLimits();
  // Has to come before the column range is set: it narrows the view to a single hex, and only the
  // columns are widened afterwards, so one row remains and three columns give three sprites.
  OneHex();
  world.map.Cell(CellIndex(0, 1))->terrain = 3;
  view.hexX0 = 5;
  view.hexX1 = 8;  // columns 5, then 0 and 1 again right of the seam
  DrawVisibleHexes(view, canvas);
  ASSERT_EQ(canvas.sprites.size(), 3u);
  // The places use the unreduced column: column 6 reads column 0's cell but is drawn at 105, not
  // at -3.
  const float lefts[3] = {18.0f * 5 - 3, 18.0f * 6 - 3, 18.0f * 7 - 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(canvas.sprites[i].left, lefts[i]) << i;
    EXPECT_EQ(canvas.sprites[i].sheet, MapSheet::kTerrain);
    EXPECT_EQ(canvas.sprites[i].colour, 0xFFFFFFFFu);
  }
  EXPECT_EQ(canvas.sprites[1].source.left, world.terrainTypes[3].atlasLeft) << "column 6 is column 0's cell";
  // Row 1, odd column 5: its top 4 pixels above the row's line; even column 6 sits 11 higher.
  EXPECT_FLOAT_EQ(canvas.sprites[0].bottom, view.mapHeightPx - (22.0f - 4.0f) - 30.0f);
  EXPECT_FLOAT_EQ(canvas.sprites[1].bottom, view.mapHeightPx - (22.0f - 15.0f) - 30.0f);
  // The terrain sheet is asked for once per pass, not once per tile.
  EXPECT_EQ(canvas.terrainWanted, 1);
}

TEST_F(WorldPasses, BordersFollowOwnerChangesAndTheEditorsOccupancy) {
  Options().flagWords[1] = 1u << 6;  // "ovshowborders:"
  // The stored colour has alpha 0; the pass supplies its own, so the sprite comes out as
  // 0xFFABCDEF.
  Options().playerColors[2] = 0x00ABCDEF;
  for (HexCell& cell : world.map.Cells()) cell.owner = 2;
  DrawGridAndBorders(view, canvas);
  EXPECT_TRUE(canvas.sprites.empty()) << "six neighbours of the same owner";

  Cell(kColumn + 1, kRow).owner = 4;  // direction 5 from an even column: (+1, 0)
  DrawGridAndBorders(view, canvas);
  ASSERT_EQ(canvas.sprites.size(), 1u);
  // Side 5 alone is mask 32, which maps to piece 0 mirrored both ways.
  const BorderPiece piece = BorderPieceForMask(1u << 5);
  EXPECT_EQ(canvas.sprites[0].source.left, hex_cells::BorderPiece(piece.piece).left);
  EXPECT_EQ(canvas.sprites[0].flipH, piece.flipH);
  EXPECT_EQ(canvas.sprites[0].colour, 0xFFABCDEFu) << "the owner's colour, the border alpha on top";
  EXPECT_FLOAT_EQ(canvas.sprites[0].size, 32.0f);

  canvas.Clear();
  // Restoring the owner leaves occupancy as the only difference between the two hexes.
  Cell(kColumn + 1, kRow).owner = 2;
  Cell(kColumn + 1, kRow).occupancy = 1;
  DrawGridAndBorders(view, canvas);
  EXPECT_TRUE(canvas.sprites.empty()) << "in game the occupancy byte draws no border";
  gui.mode = CGuiManager::kModeMapEditor;
  DrawGridAndBorders(view, canvas);
  EXPECT_EQ(canvas.sprites.size(), 1u);

  canvas.Clear();
  DrawHexBorder(view, canvas, 0, 0xFFFFFFFFu);
  DrawHexBorder(view, canvas, Packed(-1, 1), 0xFFFFFFFFu);
  EXPECT_TRUE(canvas.sprites.empty()) << "no hex, and a hex off a map that does not wrap";
  // A lone owned hex differs from its six neighbours: mask 63, piece 18, no mirroring.
  for (HexCell& cell : world.map.Cells()) cell.owner = 0;
  Cell().owner = 1;
  DrawHexBorder(view, canvas, Packed(kColumn, kRow), 0xFFFFFFFFu);
  ASSERT_EQ(canvas.sprites.size(), 1u);
  EXPECT_EQ(canvas.sprites[0].source.left, hex_cells::BorderPiece(18).left);
  EXPECT_FALSE(canvas.sprites[0].flipH || canvas.sprites[0].flipV);
}

TEST_F(WorldPasses, TheGridFadesAndStopsAboveItsZoomWhileBordersGoOn) {
  Options().flagWords[1] = (1u << 5) | (1u << 6);
  Options().optionColors[18] = 0x80000000;
  Cell(kColumn + 1, kRow).owner = 4;
  view.zoom = 1.0f;
  DrawGridAndBorders(view, canvas);
  // The order matters: the grid sprite comes first and the border lies over it. The hex still has
  // owner 0, hence the first player colour.
  EXPECT_EQ(canvas.Colours(), (std::vector<uint32_t>{0x80000000u, WithAlpha(Options().playerColors[0], 255)}));
  canvas.Clear();
  view.zoom = 2.2f;  // grid fading: halfway between 1.8 and 2.6
  DrawGridAndBorders(view, canvas);
  ASSERT_EQ(canvas.sprites.size(), 2u);
  // Half of the grid colour's own alpha, 0x80 = 128.
  EXPECT_EQ(AlphaOf(canvas.sprites[0].colour), 64);
  canvas.Clear();
  view.zoom = 3.0f;  // above the grid's limit, below the borders'
  DrawGridAndBorders(view, canvas);
  ASSERT_EQ(canvas.sprites.size(), 1u);
  // Borders fade from zoom 2.5 over a span of 3.5: 1 - 0.5 / 3.5 = 0.857, times 255 is 218.6,
  // rounded to 219.
  EXPECT_EQ(AlphaOf(canvas.sprites[0].colour), RoundHalfEven((1.0 - (3.0 - 2.5) / 3.5) * 255));
}

TEST_F(WorldPasses, HighlightColoursPerModeAndTheFadeEdge) {
  GameInterface().selectedHexCell = &Cell();
  GameInterface().hoveredHexCell = &Cell();
  struct Case {
    float zoom;
    uint32_t colour;  // 0: nothing drawn
  } fades[] = {{1.0f, 0xFF0000FFu}, {2.5f, 0xFF0000FFu}, {3.25f, 0x800000FFu}, {3.98f, 0}, {4.1f, 0}};
  // Full at 2.5 and half at 3.25 fit a straight fade ending at 4.0. At 3.98 an alpha of about 3
  // would be left, yet the pass already draws nothing.
  for (const Case& c : fades) {
    canvas.Clear();
    view.zoom = c.zoom;
    DrawSelectedHighlight(view, canvas);
    EXPECT_EQ(canvas.Colours(), c.colour ? std::vector<uint32_t>{c.colour} : std::vector<uint32_t>{}) << c.zoom;
  }
  view.zoom = 1.0f;
  // Holds because the last fade case drew nothing; it makes sprites[0] below the ring of this
  // call.
  ASSERT_EQ(canvas.sprites.size(), 0u);
  DrawSelectedHighlight(view, canvas);
  EXPECT_EQ(canvas.sprites[0].source.left, hex_cells::kRing.left);

  MapPointerModes& modes = gui.pointerModes;
  int interaction = 0;
  // Captures the local by reference, so assigning interaction later changes the answer without
  // installing the function again.
  view.hexInteractionClass = [&](int, const HexCell*, int) { return interaction; };
  EXPECT_EQ(PointerHighlightColour(view), 0u) << "no placement, no targeting";
  modes.targetingMode = 3;
  EXPECT_EQ(PointerHighlightColour(view), 0xFFFFFFFFu);
  // Mode 3 was white with interaction class 0, whereas mode 7 consults the class: 0 gives red, 2
  // gives white.
  modes.targetingMode = 7;
  EXPECT_EQ(PointerHighlightColour(view), 0xFFFF0000u) << "no target for the pending order";
  interaction = 2;
  EXPECT_EQ(PointerHighlightColour(view), 0xFFFFFFFFu);
  // Placement goes before targeting: mode 7 and class 2, white a moment ago, are still set.
  modes.placementMode = 1;
  modes.placementUnitType = 65000;  // no such type: refused, whatever the targeting mode
  EXPECT_EQ(PointerHighlightColour(view), 0xFFFF0000u);
  canvas.Clear();
  DrawPointerHighlight(view, canvas);
  EXPECT_EQ(canvas.Colours(), std::vector<uint32_t>{0xFFFF0000u});
}

}  // namespace hex_highlights_test

namespace hex_highlights_test {

TEST_F(WorldPasses, FarOutTheTerrainIsOnePictureOfTheWholeMap) {
  world.AllocateMap(3, 2, 0);
  view.ResetZoomLimits();
  view.hexX0 = 0;
  view.hexX1 = 3;
  view.hexY0 = 0;
  view.hexY1 = 2;
  view.zoom = kFarTerrainZoom - 0.5f;
  DrawVisibleHexes(view, canvas);
  EXPECT_TRUE(canvas.pictures.empty());
  EXPECT_EQ(canvas.sprites.size(), 5u) << "one tile per hex but (0, 0)";

  canvas.Clear();
  // The threshold belongs to the far side: exactly at this zoom the tiles give way to the picture.
  view.zoom = kFarTerrainZoom;
  DrawVisibleHexes(view, canvas);
  EXPECT_TRUE(canvas.sprites.empty());
  ASSERT_EQ(canvas.pictures.size(), 1u);
  const auto& picture = canvas.pictures[0];
  EXPECT_FLOAT_EQ(picture.left, 3.0f);
  // A texel covers 9 by 11 map pixels, two each way per hex. Three columns make 6 texels, and two
  // rows make 4 plus one for the shift of the odd columns.
  EXPECT_FLOAT_EQ(picture.width, 9.0f * 6);
  EXPECT_FLOAT_EQ(picture.height, 11.0f * 5);
  EXPECT_FLOAT_EQ(picture.bottom, view.mapHeightPx - (-11.0f + 55.0f));
  // Even columns fill texel rows 0-3, odd ones 1-4: the half-row shift of the hexes.
  const TextureLevel& texels = picture.texture->DeviceTex()->Level(0);
  ASSERT_EQ(texels.width, 6u);
  ASSERT_EQ(texels.height, 5u);
  const auto at = [&](int x, int y) { return texels.Pixels()[y * 6 + x] >> 24; };
  // Texel (0, 0) belongs to hex (0, 0), which the tile walk skips but the picture fills. Texel
  // column 2 belongs to odd column 1, so it is empty at the top, and texel column 0 is empty at
  // the bottom.
  EXPECT_NE(at(0, 0), 0u);
  EXPECT_EQ(at(0, 4), 0u);
  EXPECT_EQ(at(2, 0), 0u);
  EXPECT_NE(at(3, 4), 0u);

  canvas.Clear();
  // Index 4 on a map three columns wide is column 1, row 1.
  world.map.Cell(4)->terrain = 3;
  DrawVisibleHexes(view, canvas);
  ASSERT_EQ(canvas.pictures.size(), 1u);
  EXPECT_EQ(canvas.pictures[0].texture, picture.texture) << "the same texture, filled again for the new terrain";
  view.ReleaseDeviceResources();
}

}  // namespace hex_highlights_test
