// The game's root objects: the GUI root, the two bitmap layers on the layer surfaces, the map-box
// frame and the two layer boxes, made once at the first entry into a game.
#include <gtest/gtest.h>

#include "gui_fixture.h"

namespace {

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

}  // namespace
