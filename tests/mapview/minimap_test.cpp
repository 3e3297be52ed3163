#include <memory>

#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/screen_list.h"
#include "map_view_fixture.h"
#include "mapview/owner_colours.h"

namespace minimap_test {

DeviceTexturePtr Image(uint32_t width, uint32_t height) {
  TextureLevel level{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) level.Pixels()[y * width + x] = 0xFF000000u | (y << 12) | x;
  std::vector<TextureLevel> levels;
  levels.push_back(std::move(level));
  return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, width, height}, std::move(levels));
}

uint32_t Pixel(const Texture* texture, uint32_t x, uint32_t y) {
  const TextureLevel& level = texture->DeviceTex()->Level(0);
  return level.Pixels()[y * level.width + x];
}

class Minimap : public MapViewFixture {
 protected:
  ~Minimap() override { view.minimapTextures.Release(); }

  // A host of the given size at (100, 50) on screen.
  Cobjects& Host(int width, int height) {
    host.rect = {100, 50, 100 + width, 50 + height};
    return host;
  }
  ObRect Rect() const { return view.MinimapViewRect()->rect; }

  Cobjects host;
  TextureList list;
};

TEST_F(Minimap, ThePictureIsLetterboxedToTheMapsAspect) {
  Map(64, 40, true);                    // 1152 x 880 map pixels: wider than high
  view.AttachMinimap(&Host(200, 100));  // a wider host: as high, centred across
  ASSERT_EQ(view.MinimapPicture()->parent, &host);
  EXPECT_EQ(view.MinimapPicture()->rect, (ObRect{34, 0, 165, 100}));
  EXPECT_EQ(view.minimapRect, (ObRect{134, 50, 265, 150}));
  EXPECT_FLOAT_EQ(view.minimapScaleX, 131.0f / 64.0f);
  EXPECT_EQ(view.minimapCellWidth, 3);
  EXPECT_TRUE(host.flags & object_flags::kOwnerDraw);

  Cobjects other;
  other.rect = {0, 0, 100, 200};  // a narrower host: as wide, centred down
  view.AttachMinimap(&other);
  EXPECT_EQ(view.MinimapPicture()->parent, &other);
  EXPECT_EQ(host.ChildCount(), 0);
  EXPECT_EQ(view.MinimapPicture()->rect, (ObRect{0, 62, 100, 138}));
  view.AttachMinimap(nullptr);  // a map load lets go of it
  EXPECT_EQ(view.MinimapPicture()->parent, nullptr);
  EXPECT_EQ(other.ChildCount(), 0);
}

// Any screen hosts the minimap in its object with display id 98 when it refreshes; the host's
// owner-draw hook (action 98) places the rectangle again after the view changed.
TEST_F(Minimap, AScreensObjectWithDisplayId98HostsTheMinimap) {
  Map(64, 40, true);
  ScreenList screens;
  screens.host = &gui;
  CHap screen(screens, "PANEL");
  auto* root = new Cobjects();
  root->rect = {0, 0, 300, 200};
  screen.SetRoot(root);
  Cobjects* spot = root->AddChild(new Cobjects());
  spot->rect = {10, 10, 110, 110};
  spot->data = spot->action = 98;
  spot->owner.hap = &screen;
  Cobjects parent;
  screen.Open(0, &parent);
  ASSERT_NE(view.MinimapPicture(), nullptr);
  EXPECT_EQ(view.MinimapPicture()->parent, spot);
  view.CentreOnHex(PackHexPosition(40, 20));
  const ObRect before = Rect();
  EXPECT_TRUE(view.viewChanged);
  screen.NotifyObject(spot);
  EXPECT_FALSE(view.viewChanged);
  EXPECT_NE(Rect(), before) << "the rectangle followed the view";
  view.AttachMinimap(nullptr);
}

TEST_F(Minimap, TheViewRectangleFollowsTheViewAndCoversAWhollyVisibleMap) {
  Map(200, 100, false);
  view.AttachMinimap(&Host(300, 150));
  view.CentreOnHex(PackHexPosition(100, 50));
  view.UpdateViewRect();
  const ObRect middle = Rect();
  EXPECT_GT(middle[0], 0);
  EXPECT_GE(middle[2] - middle[0], 2);
  view.CentreOnHex(PackHexPosition(150, 50));
  view.UpdateViewRect();
  EXPECT_GT(Rect()[0], middle[0]);

  view.zoom = 50.0f;  // the whole map in view
  view.ClampCamera();
  view.UpdateViewRect();
  const ObRect& picture = view.MinimapPicture()->rect;
  EXPECT_EQ(Rect(), (ObRect{0, 0, picture[2] - picture[0] - 1, picture[3] - picture[1] - 1}));
}

// On a wrapping map a view over the map's left edge runs on past its right edge: the rectangle
// stands at the left end, where the middle of the view lies, and at the right end for a view whose
// middle lies there.
TEST_F(Minimap, AViewAcrossTheWrapSeamIsShownOnTheSideOfItsMiddle) {
  Map(64, 40, true);
  view.AttachMinimap(&Host(200, 100));
  const ObRect& picture = view.MinimapPicture()->rect;
  const int width = picture[2] - picture[0];
  view.CentreOnHex(PackHexPosition(1, 20));
  view.UpdateViewRect();
  ASSERT_GT(view.visibleRight, view.mapWidthPx) << "the view runs past the seam";
  EXPECT_LE(Rect()[0], 1);
  view.CentreOnHex(PackHexPosition(62, 20));
  view.UpdateViewRect();
  ASSERT_GT(view.visibleRight, view.mapWidthPx);
  EXPECT_GE(Rect()[2], width - 2);
}

TEST_F(Minimap, AnImage512PixelsWideGivesThreeTilesTheLastHolding8Columns) {
  MinimapTextures& tiles = view.minimapTextures;
  tiles.SetImage(Image(512, 300), list);
  ASSERT_EQ(tiles.Build(list), kResultOk);
  EXPECT_EQ(tiles.TilesAcross(), 3);
  EXPECT_EQ(tiles.TilesDown(), 2);
  EXPECT_EQ(tiles.drawColumns, 73);
  EXPECT_EQ(tiles.drawRows, 37);
  const Texture* last = tiles.Tile(2, 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(Pixel(last, 0, 0), Pixel(*tiles.PictureSlot(), 504, 252));
  EXPECT_EQ(Pixel(last, 7, 47), Pixel(*tiles.PictureSlot(), 511, 299));
  EXPECT_EQ(Pixel(last, 8, 0), 0u) << "only 8 columns of pixels";
  EXPECT_EQ(Pixel(tiles.Tile(1, 0), 0, 0), Pixel(*tiles.PictureSlot(), 252, 0)) << "tiles overlap by 4";

  // A later, smaller image leaves no tile of the larger one behind.
  tiles.SetImage(Image(300, 200), list);
  ASSERT_EQ(tiles.Build(list), kResultOk);
  EXPECT_EQ(tiles.TilesAcross(), 2);
  EXPECT_EQ(tiles.TilesDown(), 1);
  EXPECT_EQ(tiles.Tile(2, 0), nullptr);
  EXPECT_EQ(tiles.Tile(0, 1), nullptr);
  EXPECT_EQ(Pixel(tiles.Tile(1, 0), 47, 199), Pixel(*tiles.PictureSlot(), 299, 199));
}

TEST_F(Minimap, AVeryWideImageIsCutTo32TilesAndNoImageToNone) {
  MinimapTextures& tiles = view.minimapTextures;
  tiles.SetImage(Image(32 * 252 + 200, 10), list);
  ASSERT_EQ(tiles.Build(list), kResultOk);
  EXPECT_EQ(tiles.TilesAcross(), 32);
  tiles.SetImage(nullptr, list);
  ASSERT_EQ(tiles.Build(list), kResultOk);
  EXPECT_EQ(tiles.TilesAcross(), 0);
  EXPECT_EQ(tiles.Tile(0, 0), nullptr);
  EXPECT_EQ(*tiles.PictureSlot(), nullptr);
}

TEST_F(Minimap, AClickPutsTheClickedPointInTheMiddleOfTheView) {
  Map(200, 100, false);
  view.AttachMinimap(&Host(400, 200));
  const ObRect& area = view.minimapRect;
  const int x = area[0] + 150, y = area[1] + 80;
  view.MinimapPicture()->OnMouseButton(gui_message::kLeftDown, 1, x, y);
  EXPECT_FLOAT_EQ(view.centreX, 150 * 18 / view.minimapScaleX);
  EXPECT_NEAR(view.mapHeightPx - view.centreDepth, 80 * 22 / view.minimapScaleY, 0.01f);
  EXPECT_TRUE(view.dragActive) << "the rectangle's drag starts at once";
  view.MinimapViewRect()->OnMouseButton(gui_message::kLeftUp, 0, x, y);
  EXPECT_FALSE(view.dragActive);
}

// The rectangle follows the pointer, so the map moves the other way from a drag on the map box
// (where the map follows the pointer): the scene the device draws moves left as the pointer goes right.
TEST_F(Minimap, DraggingTheRectangleRightMovesTheMapLeft) {
  Map(200, 100, false);
  Lay();
  view.AttachMinimap(&Host(400, 200));
  view.CentreOnHex(PackHexPosition(80, 50));
  view.UpdateViewRect();
  view.DrawFrame();
  const float sceneXBefore = device->Transform(TransformState::kWorld)[3][0];
  const float cameraBefore = view.cameraX;
  const int rectLeftBefore = Rect()[0];

  Cobjects& rect = *view.MinimapViewRect();
  const ObRect start = rect.GetScreenRect();
  rect.OnMouseButton(gui_message::kLeftDown, 1, start[0] + 2, start[1] + 2);
  rect.HandleMessage(gui_message::kMouseMove, 1, start[0] + 12, start[1] + 2);
  EXPECT_TRUE(view.dragMoved);
  EXPECT_FLOAT_EQ(view.cameraX, cameraBefore + 10 * 18 / view.minimapScaleX);
  EXPECT_GT(Rect()[0], rectLeftBefore);
  view.DrawFrame();
  EXPECT_LT(device->Transform(TransformState::kWorld)[3][0], sceneXBefore);
  rect.OnMouseButton(gui_message::kLeftUp, 0, start[0] + 12, start[1] + 2);
  EXPECT_FALSE(view.dragActive);
}

// Land that changes hands during a game shows its new owner's colour on the picture drawn from the
// cells (and on the tiles cut from it) within the redraw period, counted by the frame clock.
TEST_F(Minimap, LandThatChangesHandsShowsItsNewOwnerSoonAfter) {
  Map(8, 6, false);
  Lay();
  view.RefreshMinimapPicture();
  ASSERT_FALSE(view.minimapShowsImagery);
  const uint32_t cell = 2 * 8 + 3, x = 3 * 4 + 1, y = 2 * 4 + 2 + 1;  // column 3 sits half a hex lower
  const uint32_t unowned = Pixel(*view.minimapTextures.PictureSlot(), x, y);
  const uint32_t taker = OwnerColour(world, 2) | 0xFF000000u;
  ASSERT_NE(unowned, taker);
  const auto frameAfter = [&](uint32_t ms) {
    gui.previousFrameTick = gui.frameTick;
    gui.frameTick += ms;
    view.DrawFrame();
    return Pixel(*view.minimapTextures.PictureSlot(), x, y);
  };

  EXPECT_EQ(frameAfter(16), unowned) << "nothing changed hands: the picture stays";
  world.map.StoreOwner(cell, 2);
  world.map.StoreOwner(cell, 2);
  EXPECT_EQ(world.map.OwnerChanges(), 1u) << "the same owner again is no change";
  EXPECT_EQ(frameAfter(CMapView::kMinimapRedrawPeriodMs - 17), unowned) << "drawn less than a period ago";
  EXPECT_EQ(frameAfter(1), taker);
  EXPECT_EQ(Pixel(view.minimapTextures.Tile(0, 0), x, y), taker) << "the imagery's coarse tiles too";

  world.map.StoreOwner(cell, 0);
  EXPECT_EQ(frameAfter(CMapView::kMinimapRedrawPeriodMs), unowned);
}

}  // namespace minimap_test
