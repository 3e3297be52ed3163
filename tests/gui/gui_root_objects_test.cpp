// The game's root objects: the GUI root, the two bitmap layers on the layer surfaces, the map-box
// frame and the two layer boxes, made once at the first entry into a game.
#include <gtest/gtest.h>

#include "gui/object_placement.h"
#include "gui_fixture.h"

namespace gui_root_objects_test {

class GuiRootObjects : public GuiFixture {};

TEST_F(GuiRootObjects, TheGameRootHoldsTheMapBoxFrameAndTwoLayerBoxes) {
  EXPECT_EQ(gui.gameRoot, nullptr) << "made at the first entry into a game, not before";
  gui.CreateRootObjects();
  const int width = out.ClientWidth();
  const int height = out.ClientHeight();
  Cobjects* root = gui.gameRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->type, gui_type::kNull);
  EXPECT_EQ(root->style, 0);
  EXPECT_NE(root->state & object_state::kNeedsRedraw, 0u);
  EXPECT_EQ(root->rect, (ObRect{0, 0, width, height}));

  ASSERT_EQ(root->ChildCount(), 3);
  Cobjects* frame = root->FirstChild();
  EXPECT_EQ(frame, gui.mapBoxFrame);
  EXPECT_EQ(frame->type, gui_type::kBox);
  EXPECT_EQ(frame->style, 0);
  EXPECT_EQ(frame->flags, 0x200044u);
  EXPECT_EQ(frame->rect, (ObRect{0, 0, width, height}));
  Cobjects* box = frame->NextSibling();
  for (Cobjects* layerBox : gui.layerBoxes) {
    EXPECT_EQ(layerBox, box);
    EXPECT_EQ(box->type, gui_type::kBox);
    EXPECT_EQ(box->style, 0);
    EXPECT_EQ(box->flags, object_flags::kPassThrough);
    EXPECT_EQ(box->rect, ObRect{});
    box = box->NextSibling();
  }
  EXPECT_EQ(gui.gameScreenParent, gui.layerBoxes[0]);

  for (size_t layer = 0; layer < gui.bitmapLayers.size(); ++layer) {
    const Cobddbitmap& bitmap = *gui.bitmapLayers[layer];
    EXPECT_EQ(bitmap.type, gui_type::kDdBitmap);
    EXPECT_EQ(bitmap.rect, (ObRect{0, 0, width, height}));
    EXPECT_EQ(bitmap.textureOverrides[0], &gui.layerSurfaces[layer]) << "its image is the surface slot";
    EXPECT_EQ(bitmap.parent, nullptr);
  }
}

TEST_F(GuiRootObjects, EnteringAGameMakesThemOnceAndTheLayerBoxesPassClicksOn) {
  RecordingScreen& screen = AddScreen("GAM_ROOT", 0, 200, 100);
  gui.EnterGameScreens();
  Cobjects* root = gui.gameRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(gui.currentRoot, root);
  EXPECT_EQ(screen.root->parent, gui.layerBoxes[0]);
  // A click on the screen reaches it through its layer box; elsewhere the map-box frame takes it.
  EXPECT_EQ(root->HitTest(10, 10, kUnlimitedDepth, false), screen.root);
  EXPECT_EQ(root->HitTest(400, 300, kUnlimitedDepth, false), gui.mapBoxFrame);

  gui.mode = CGuiManager::kModeMenu;
  gui.EnterGameScreens();
  EXPECT_EQ(gui.gameRoot, root) << "made once";
}

// The map-box frame is the map box's object: the map view's map box owns it, "CHAT" hangs in it
// beside "GAM_ROOT" (not in its place), and clicks on the chat reach it under the layer boxes.
TEST_F(GuiRootObjects, TheMapBoxFrameIsTheMapBoxAndHoldsTheChat) {
  RecordingScreen& game = AddScreen("GAM_ROOT", 0, 200, 100);
  RecordingScreen& chat = AddScreen("CHAT", 0, 100, 50);
  chat.root->rect = {300, 400, 400, 450};
  gui.EnterGameScreens();
  EXPECT_EQ(gui.mapBoxObject, gui.mapBoxFrame);
  EXPECT_EQ(gui.mapBoxFrame->Owner(), &gui.mapView.mapBox);
  EXPECT_EQ(game.root->parent, gui.layerBoxes[0]);
  EXPECT_EQ(chat.root->parent, gui.mapBoxFrame);
  EXPECT_EQ(gui.gameRoot->HitTest(310, 410, kUnlimitedDepth, false), chat.root);
  EXPECT_EQ(gui.mapView.boxRect, (ObRect{0, 0, out.ClientWidth(), out.ClientHeight()})) << "the box's rectangle read";
}

// A screen laid out for one client size follows another: the roots and their holders take the new
// size at the next frame, and the objects anchored by display id are placed again, each in a parent
// already placed (a corner inside a filled root); in a game the map box and its view follow too.
TEST_F(GuiRootObjects, TheRootsAndTheAnchoredObjectsFollowTheClientSize) {
  RecordingScreen& game = AddScreen("GAM_ROOT", 0, 1024, 768);
  game.root->data = placement_id::kFill;
  auto* corner = game.root->AddChild(NamedObject("Corner", {0, 0, 100, 50}));
  corner->data = placement_id::kCorner;
  corner->udef = 3;
  auto* centre = game.root->AddChild(NamedObject("Centre", {0, 0, 200, 100}));
  centre->data = placement_id::kCentre;
  gui.EnterGameScreens();
  EXPECT_EQ(game.root->GetScreenRect(), (ObRect{0, 0, 800, 600}));
  EXPECT_EQ(corner->GetScreenRect(), (ObRect{700, 550, 800, 600}));
  EXPECT_EQ(centre->GetScreenRect(), (ObRect{300, 250, 500, 350}));

  out.clientWidth = 1280;
  out.clientHeight = 1024;
  gui.UpdateFrame();
  EXPECT_EQ(gui.gameRoot->rect, (ObRect{0, 0, 1280, 1024}));
  EXPECT_EQ(gui.mapBoxFrame->rect, (ObRect{0, 0, 1280, 1024}));
  EXPECT_EQ(gui.mapView.boxRect, (ObRect{0, 0, 1280, 1024}));
  EXPECT_EQ(game.root->GetScreenRect(), (ObRect{0, 0, 1280, 1024}));
  EXPECT_EQ(corner->GetScreenRect(), (ObRect{1180, 974, 1280, 1024}));
  EXPECT_EQ(centre->GetScreenRect(), (ObRect{540, 462, 740, 562}));
  EXPECT_EQ(gui.gameRoot->HitTest(1200, 1000, kUnlimitedDepth, false), corner) << "hit where it is drawn";

  // The menu's root, not shown meanwhile, is laid out for the new size too.
  EXPECT_EQ(gui.menuRoot->rect, (ObRect{0, 0, 1280, 1024}));
}

}  // namespace gui_root_objects_test
