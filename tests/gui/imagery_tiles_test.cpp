// The world-imagery tiles as the map view and the loader use them, frame by frame under an injected
// tick: wanted, loaded or failed, stamped while in view, and evicted oldest first once out of view
// for more than a second, with ages taken on the 28-bit stamp.
#include "gui/imagery_tiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "gui/gui_manager.h"
#include "imagery_tile_file.h"
#include "platform/tick_count.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace imagery_tiles_test {

using Tile = std::pair<int, int>;  // column, row

class ImageryTilesTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetTickSource([this] { return now; });
    gui->currentRoot = gui->menuRoot;  // a frame runs only with a root to draw
  }
  void TearDown() override { platform::SetTickSource({}); }

  void WriteTile(int column, int row) { WriteImageryTile(folder, column, row, 0xFFFF0000u); }

  // One frame of the map view at tick `at`: the frame tick comes from the GUI manager's frame, the
  // tiles in view are marked, and one tile is evicted when more than `limit` are loaded.
  void Frame(uint32_t at, const std::vector<Tile>& inView, uint32_t limit = 32) {
    now = at;
    gui->UpdateFrame();
    tiles.BeginFrame();
    for (const auto& [column, row] : inView) tiles.MarkInView(column, row, gui->frameTick);
    tiles.EndFrame(gui->frameTick, limit);
  }
  void Load() { tiles.LoadPendingImageryTiles(TextureFormat::kR5G6B5); }
  bool Loaded(int column, int row) const { return tiles.TileTexture(column, row) != nullptr; }

  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
  uint32_t now = 0;
  std::unique_ptr<CGuiManager> gui = std::make_unique<CGuiManager>();
  ImageryTiles& tiles = gui->imageryTiles;
};

TEST(ImageryTilePaths, ColumnFirstInThreeDigits) {
  const struct {
    int column, row;
    const char* path;
  } cases[] = {
      {5, 12, "GRAPHICS\\Imagery\\W005012.JPG"},
      {0, 0, "GRAPHICS\\Imagery\\W000000.JPG"},
      {79, 39, "GRAPHICS\\Imagery\\W079039.JPG"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageryTiles::TilePath(c.column, c.row), c.path);
}

TEST_F(ImageryTilesTest, AWantedTileLoadsFromItsFileAndAMissingOneFailsForGood) {
  WriteTile(5, 12);
  Frame(100, {{5, 12}, {12, 5}});
  EXPECT_EQ(tiles.PendingCount(), 2u);
  EXPECT_EQ(tiles.State(5, 12), (100u << 4) | ImageryTiles::kInView | ImageryTiles::kWanted);

  Load();
  EXPECT_EQ(tiles.PendingCount(), 0u);
  EXPECT_EQ(tiles.LoadedCount(), 1u);
  EXPECT_EQ(tiles.State(5, 12) & ImageryTiles::kFlagBits, ImageryTiles::kInView | ImageryTiles::kLoaded);
  const DeviceTexture* texture = tiles.TileTexture(5, 12);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Desc().width, ImageryTiles::kTileSide);
  EXPECT_EQ(texture->Desc().height, ImageryTiles::kTileSide);
  EXPECT_EQ(texture->Desc().format, TextureFormat::kR5G6B5);
  EXPECT_EQ(texture->LevelCount(), 1u);
  EXPECT_EQ(texture->Level(0).Pixels()[0], 0xFFFF0000u);
  EXPECT_EQ(tiles.State(12, 5) & ImageryTiles::kFlagBits, ImageryTiles::kInView | ImageryTiles::kFailed);
  EXPECT_FALSE(Loaded(12, 5));

  // The failed tile is not asked for again, not even once its file exists.
  WriteTile(12, 5);
  Frame(200, {{5, 12}, {12, 5}});
  EXPECT_EQ(tiles.PendingCount(), 0u);
  Load();
  EXPECT_FALSE(Loaded(12, 5));
  EXPECT_EQ(tiles.MarkInView(5, 12, 300), texture);  // the map view draws what it is given
}

TEST_F(ImageryTilesTest, AgesAreTakenOnTheStampAcrossItsWrap) {
  const struct {
    uint32_t seen, later;
    bool evicted;
  } cases[] = {
      {0x0FFFFF00u, 0x10000100u, false},  // 512 ms across a multiple of 2^28
      {0x0FFFFF00u, 0x10000400u, true},   // 1,280 ms across it
      {0xFFFFFF00u, 0x00000300u, true},   // 1,024 ms across the wrap of the tick itself
      {0xFFFFFF00u, 0x000002E8u, false},  // exactly 1,000 ms is not old enough
      {1000u, 2001u, true},
  };
  WriteTile(3, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.seen << " -> " << c.later);
    tiles.ReleaseAll();
    Frame(c.seen, {{3, 4}});
    Load();
    ASSERT_TRUE(Loaded(3, 4));
    Frame(c.later, {}, 0);
    EXPECT_EQ(Loaded(3, 4), !c.evicted);
    EXPECT_EQ(tiles.LoadedCount(), c.evicted ? 0u : 1u);
    EXPECT_EQ((tiles.State(3, 4) & ImageryTiles::kLoaded) != 0, !c.evicted);
  }
}

TEST_F(ImageryTilesTest, TheOldestTileOutOfViewGoesFirstOnePerFrameAndATileInViewNeverGoes) {
  const std::vector<Tile> all = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
  for (const auto& [column, row] : all) WriteTile(column, row);
  Frame(1000, all);
  Load();
  ASSERT_EQ(tiles.LoadedCount(), 4u);
  // Last seen: (2, 0) and (0, 1) at 1,000 (a tie, (2, 0) is found first), (1, 0) at 2,000; (0, 0)
  // stays in view throughout.
  Frame(2000, {{0, 0}, {1, 0}});

  const std::vector<Tile> evictedInTurn = {{2, 0}, {0, 1}, {1, 0}};
  uint32_t at = 10000;
  for (const auto& [column, row] : evictedInTurn) {
    Frame(at += 100, {{0, 0}}, 0);
    EXPECT_FALSE(Loaded(column, row)) << column << "," << row;
  }
  EXPECT_EQ(tiles.LoadedCount(), 1u);
  for (int frame = 0; frame < 5; ++frame) Frame(at += 60000, {{0, 0}}, 0);
  EXPECT_TRUE(Loaded(0, 0));
  EXPECT_EQ(tiles.LoadedCount(), 1u);

  // An evicted tile is empty again: back in view, it is wanted anew.
  Frame(at += 100, {{0, 0}, {2, 0}}, 0);
  EXPECT_EQ(tiles.PendingCount(), 1u);
  EXPECT_EQ(tiles.State(2, 0) & ImageryTiles::kFlagBits, ImageryTiles::kInView | ImageryTiles::kWanted);
}

TEST_F(ImageryTilesTest, NothingIsEvictedWhileTheLoadedCountIsWithinTheLimit) {
  WriteTile(1, 1);
  WriteTile(2, 2);
  Frame(0, {{1, 1}, {2, 2}});
  Load();
  Frame(50000, {}, 2);
  EXPECT_EQ(tiles.LoadedCount(), 2u);
  Frame(50100, {}, 1);
  EXPECT_EQ(tiles.LoadedCount(), 1u);
}

}  // namespace imagery_tiles_test
