// The background loader thread beside the window thread: it loads pending textures and wanted tiles,
// ends when the session's quit event is set (at once when it is set before the start), and is
// joined by the GUI manager's shutdown. Run under ThreadSanitizer to prove the tile states and the
// tile textures are never changed by both threads at once.
#include "gui/background_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_settings.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "imagery_tile_file.h"
#include "support/hang_watch.h"
#include "shell_support/image_fixtures.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace background_loader_test {

class BackgroundLoaderTest : public testing::Test {
 protected:
  void WriteTile(int column, int row) { WriteImageryTile(folder, column, row, 0xFF00FF00u); }
  void Start() { gui->backgroundLoader.Start(gui->simulationQuit, textures, tiles, TextureFormat::kA8R8G8B8); }
  // Waits, without a time limit of its own, until the loader has done what the test asks of it.
  template <typename Done>
  static void WaitUntil(Done done) {
    while (!done()) std::this_thread::yield();
  }

  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
  HangWatch watch;
  TextureList textures{TextureDeviceSettings{.unitHires = true}};
  std::unique_ptr<CGuiManager> gui = std::make_unique<CGuiManager>();
  ImageryTiles& tiles = gui->imageryTiles;
};

TEST(BackgroundLoaderSettings, MapTileHiresChoosesTheTileFormat) {
  App() = CApp{};
  EXPECT_EQ(BackgroundLoader::TileFormatFromSettings(), TextureFormat::kR5G6B5);
  App().SetFlag(settings_bits::kMaptilehires, true);
  EXPECT_EQ(BackgroundLoader::TileFormatFromSettings(), TextureFormat::kA8R8G8B8);
  App() = CApp{};
}

TEST_F(BackgroundLoaderTest, LoadsPendingTexturesAndWantedTilesUntilShutdownJoinsIt) {
  WriteTile(5, 12);
  WriteTestPng(folder.path() / "sheet.png", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00u));
  Start();
  Texture* sheet = textures.FindTexture("sheet.png");  // deferred: the loader's work
  tiles.BeginFrame();
  tiles.MarkInView(5, 12, 10);
  tiles.MarkInView(6, 12, 10);  // no file

  WaitUntil([&] { return sheet->DeviceTex() != nullptr && tiles.TileTexture(5, 12) != nullptr; });
  WaitUntil([&] { return (tiles.State(6, 12) & ImageryTiles::kFailed) != 0; });
  EXPECT_EQ(tiles.TileTexture(5, 12)->Desc().format, TextureFormat::kA8R8G8B8);

  gui->Shutdown();
  EXPECT_FALSE(gui->backgroundLoader.Started());
  EXPECT_TRUE(gui->simulationQuit.IsSet());
  // The shutdown released the tiles with the other interface textures.
  EXPECT_EQ(tiles.LoadedCount(), 0u);
  EXPECT_EQ(tiles.TileTexture(5, 12), nullptr);
}

// A GUI manager that goes while its session's loader still runs joins the loader before the tiles
// it works on are freed (the sanitizer builds see any later touch).
TEST_F(BackgroundLoaderTest, TheGuiManagerJoinsARunningLoaderBeforeItsTilesGo) {
  WriteTile(5, 12);
  Start();
  tiles.BeginFrame();
  tiles.MarkInView(5, 12, 10);
  WaitUntil([&] { return tiles.TileTexture(5, 12) != nullptr; });
  for (int column = 0; column < 40; ++column) tiles.MarkInView(column, 7, 10);  // more work queued
  gui.reset();
}

TEST_F(BackgroundLoaderTest, AQuitEventSetBeforeTheStartEndsTheThreadBeforeAnyPass) {
  WriteTile(1, 1);
  tiles.BeginFrame();
  tiles.MarkInView(1, 1, 10);
  gui->simulationQuit.Set();
  Start();
  gui->backgroundLoader.Join();
  EXPECT_FALSE(gui->backgroundLoader.Started());
  EXPECT_EQ(tiles.PendingCount(), 1u);
  EXPECT_EQ(tiles.TileTexture(1, 1), nullptr);
}

TEST_F(BackgroundLoaderTest, TileStatesStayWholeWhileBothThreadsChangeThem) {
  // Two views of 2 by 2 tiles side by side; the map looks at one, then the other, while the loader
  // fills them and the window thread stamps and evicts.
  const int kColumns = 4;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < 2; ++row) WriteTile(column, row);
  Start();
  uint32_t tick = 1;
  auto frame = [&](int firstColumn) {
    tick += 700;
    tiles.BeginFrame();
    for (int column = firstColumn; column < firstColumn + 2; ++column)
      for (int row = 0; row < 2; ++row) tiles.MarkInView(column, row, tick);
    tiles.EndFrame(tick, 2);
  };
  // Each turn of view waits (drawing frames meanwhile) until the loader has filled a tile of the
  // new view, so loads, stamps and evictions overlap many times.
  for (int turn = 0; turn < 12; ++turn) {
    watch.Step("turn " + std::to_string(turn));
    const int view = turn % 2 == 0 ? 0 : 2;
    while (tiles.TileTexture(view, 0) == nullptr) frame(view);
    for (int i = 0; i < 20; ++i) frame(view);
  }
  gui->simulationQuit.Set();
  gui->backgroundLoader.Join();

  uint32_t withTexture = 0;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < 2; ++row) {
      const uint32_t state = tiles.State(column, row);
      const bool hasTexture = tiles.TileTexture(column, row) != nullptr;
      withTexture += hasTexture ? 1 : 0;
      EXPECT_EQ((state & ImageryTiles::kLoaded) != 0, hasTexture) << column << "," << row;
      EXPECT_EQ(state & ImageryTiles::kFailed, 0u) << column << "," << row;
      // The last frame's stamp survived the loader's bit changes.
      if ((state & ImageryTiles::kInView) != 0) {
        EXPECT_EQ(state >> 4, tick & 0x0FFFFFFFu);
      }
    }
  }
  EXPECT_EQ(tiles.LoadedCount(), withTexture);
}

}  // namespace background_loader_test
