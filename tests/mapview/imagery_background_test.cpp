#include "mapview/imagery_background.h"

#include <cstdio>
#include <memory>

#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/imagery_tiles.h"
#include "mapview/minimap_picture.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world_pass_fixture.h"

namespace imagery_background_test {

// A picture of the sample's imagery size: 288 by 220 pixels over the 64 by 40 hexes (1,152 by 880
// map pixels), four map pixels a pixel; the detailed picture is 2,880 by 2,200, three tiles by three.
class ImageryBackground : public WorldPassFixture {
 protected:
  static constexpr uint32_t kLimit = 32;

  ImageryBackground() {
    Map(64, 40, true);
    TextureLevel level{288, 220, std::vector<uint8_t>(288u * 220u * 4u, 0x80)};
    std::vector<TextureLevel> levels;
    levels.push_back(std::move(level));
    view.minimapTextures.SetImage(
        std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, 288, 220}, std::move(levels)), list);
    EXPECT_EQ(view.minimapTextures.Build(list), kResultOk);
    view.UpdateMinimapRatios();
    view.minimapShowsImagery = true;
  }
  ~ImageryBackground() override {
    view.minimapTextures.Release();
    tiles.ReleaseAll();
  }
  void Look(float left, float top, float right, float bottom) {
    view.visibleLeft = left;
    view.visibleTop = top;
    view.visibleRight = right;
    view.visibleBottom = bottom;
  }
  void Frame(uint32_t tick, uint32_t limit = kLimit) {
    canvas.Clear();
    DrawImageryBackground(view, canvas, tiles, tick, 1, limit);
  }
  // The detailed pieces drawn (those whose texture is a tile's).
  std::vector<ImageryPiece> Detailed() const {
    std::vector<ImageryPiece> pieces;
    for (const ImageryPiece& piece : canvas.imagery)
      if (piece.source.right == 1024) pieces.push_back(piece);
    return pieces;
  }

  TextureList list;
  ImageryTiles tiles;
};

// Far out only the coarse tiles draw, each 254 of its texels over 254 picture pixels; past the
// map's right edge the first column comes again, shifted by what the last tile overhangs.
TEST_F(ImageryBackground, FarOutTheCoarseTilesCoverTheMapAndRepeatPastTheSeam) {
  view.zoom = 5.0f;  // past 4 / 1 + 0.1
  Look(0, 0, 1152, 880);
  Frame(100);
  EXPECT_EQ(tiles.PendingCount(), 0u) << "no detailed tile asked for";
  const MinimapTextures& coarse = view.minimapTextures;
  ASSERT_EQ(coarse.TilesAcross(), 2);
  ASSERT_EQ(coarse.TilesDown(), 1);
  struct Expected {
    int column;
    float left, bottom;
  };
  // Columns 0 and 1, then column 0 again from picture pixel 288 + 2 (map pixel 1,160).
  const Expected expected[] = {{0, 8, 880 - 8 - 1016}, {1, 1016, 880 - 8 - 1016}, {0, 1160, 880 - 8 - 1016}};
  ASSERT_EQ(canvas.imagery.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ImageryPiece& piece = canvas.imagery[i];
    EXPECT_EQ(piece.texture, coarse.Tile(expected[i].column, 0)->DeviceTex()) << i;
    EXPECT_FLOAT_EQ(piece.left, expected[i].left) << i;
    EXPECT_FLOAT_EQ(piece.bottom, expected[i].bottom) << i;
    EXPECT_FLOAT_EQ(piece.width, 1016.0f) << i;
    EXPECT_FLOAT_EQ(piece.height, 1016.0f) << i;
    EXPECT_EQ(piece.source.left, 2) << i;
    EXPECT_EQ(piece.source.right, 256) << i;
  }
}

// Close up, the tiles in view are asked for once; while they load nothing more than the coarse
// picture shows; loaded, each draws 1,022 of its texels over 1,022 detailed pixels; across the seam
// the first tiles come again shifted by what the last one overhangs (3 x 1,020 - 2,880 pixels).
TEST_F(ImageryBackground, CloseUpTheTilesInViewAreAskedForOnceAndDrawnWhenLoaded) {
  view.zoom = 1.0f;
  Look(100, 100, 400, 300);
  Frame(100);
  EXPECT_EQ(tiles.PendingCount(), 4u);
  EXPECT_TRUE(Detailed().empty());
  for (const auto& [column, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
    EXPECT_EQ(tiles.State(column, row), 100u << 4 | ImageryTiles::kWanted | ImageryTiles::kInView);
  EXPECT_EQ(tiles.State(2, 0), 0u);
  Frame(120);
  EXPECT_EQ(tiles.PendingCount(), 4u) << "asked for once";
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    tiles.LoadPendingImageryTiles(TextureFormat::kA8R8G8B8);
  }
  ASSERT_EQ(tiles.LoadedCount(), 4u);
  Frame(140);
  ASSERT_EQ(Detailed().size(), 4u);
  const ImageryPiece last = Detailed()[3];  // column 1, row 1 (a copy: Detailed() returns a new list)
  EXPECT_EQ(last.texture, tiles.TileTexture(1, 1));
  EXPECT_FLOAT_EQ(last.left, 1022 * 0.4f);
  EXPECT_FLOAT_EQ(last.width, 1022 * 0.4f);
  EXPECT_FLOAT_EQ(last.bottom, 880 - 1022 * 0.4f - 1022 * 0.4f);
  EXPECT_EQ(tiles.PendingCount(), 0u);

  Look(1000, 100, 1300, 300);
  Frame(160);
  EXPECT_EQ(tiles.State(1, 0) & ImageryTiles::kInView, ImageryTiles::kInView) << "column 4 is column 1 again";
  ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  tiles.LoadPendingImageryTiles(TextureFormat::kA8R8G8B8);
  Frame(180);
  bool seamCopy = false;
  for (const ImageryPiece& piece : Detailed())
    if (piece.texture == tiles.TileTexture(0, 0) && piece.left > 1152.0f) {
      seamCopy = true;
      EXPECT_FLOAT_EQ(piece.left, 1152.8f);
    }
  EXPECT_TRUE(seamCopy) << "the first column drawn past the seam";
}

// A tile that cannot be read is never asked for again.
TEST_F(ImageryBackground, ATileThatFailedIsNeverAskedForAgain) {
  view.zoom = 1.0f;
  Look(100, 100, 300, 200);
  Frame(100);
  ASSERT_EQ(tiles.PendingCount(), 4u);
  {
    TempFolder empty;
    ScopedCurrentFolder nowhere(empty.path());
    tiles.LoadPendingImageryTiles(TextureFormat::kA8R8G8B8);
  }
  Frame(120);
  EXPECT_EQ(tiles.PendingCount(), 0u);
  EXPECT_EQ(tiles.State(0, 0) & ImageryTiles::kFlagBits, ImageryTiles::kFailed | ImageryTiles::kInView);
}

// Far above the limit, a frame evicts one tile out of view (out of view for over a second).
TEST_F(ImageryBackground, EachFrameEvictsAtMostOneTile) {
  view.zoom = 1.0f;
  Look(100, 100, 400, 300);
  Frame(100);
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    tiles.LoadPendingImageryTiles(TextureFormat::kA8R8G8B8);
  }
  ASSERT_EQ(tiles.LoadedCount(), 4u);
  Look(900, 700, 1000, 800);  // rows 1 and 2 of every column: (0, 1) and (1, 1) stay in view
  Frame(3000, 0);
  EXPECT_EQ(tiles.LoadedCount(), 3u);
  Frame(3001, 0);
  EXPECT_EQ(tiles.LoadedCount(), 2u);
  Frame(3002, 0);
  EXPECT_EQ(tiles.LoadedCount(), 2u) << "tiles in view stay";
}

// The minimap's picture, which the coarse stage draws, is the named imagery's overview at its own
// size while the map is drawn from its imagery; otherwise (or when the picture cannot be read) the
// one drawn from the cells (4 pixels a hex), over which no detailed tile is asked for: they would
// take its scale and miss their hexes.
TEST_F(ImageryBackground, OnlyTheImagerysOwnOverviewBringsTheDetailedTiles) {
  ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  struct Case {
    const char* name;
    bool on;
    uint32_t width;
    uint32_t pending;
  };
  const Case cases[] = {{"Marrowsea", false, 256, 0}, {"Marrowsea", true, 288, 4}, {"Nowhere", true, 256, 0}};
  for (const Case& c : cases) {
    std::snprintf(world.header.imageryName, sizeof world.header.imageryName, "%s", c.name);
    world.header.mapFlags = c.on ? map_flags::kWrapColumns | map_flags::kWorldImagery : map_flags::kWrapColumns;
    tiles.ReleaseAll();
    view.RefreshMinimapPicture();
    EXPECT_EQ(view.minimapTextures.ImageWidth(), c.width) << c.name << " " << c.on;
    view.zoom = 1.0f;
    Look(100, 100, 400, 300);
    Frame(100);
    EXPECT_EQ(tiles.PendingCount(), c.pending) << c.name << " " << c.on;
  }
}

TEST(ImageryDetail, TheDetailShowsBelowTheRatioOverTheDivisorPlusATenth) {
  struct Case {
    float zoom, ratio;
    uint32_t divisor;
    bool shown;
  };
  const Case cases[] = {{4.09f, 4.0f, 1, true},
                        {4.1f, 4.0f, 1, false},
                        {0.95f, 4.0f, 5, false},
                        {0.85f, 4.0f, 5, true},
                        {1.0f, 4.0f, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(ImageryDetailShown(c.zoom, c.ratio, c.divisor), c.shown) << c.zoom << " " << c.divisor;
}

}  // namespace imagery_background_test
