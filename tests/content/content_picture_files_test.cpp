// Every picture the interface loaders open is in content/ and loads: the interface graphics of
// start-up (cursor sheet, interface and flag sheets, cabinet, avatar, backgrounds) and the game's
// sheets of a session's start, with the registered ones renewed as the map first asks for them. The
// loaders take a missing file as a failure, so a file left out of the content shows here by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "gui/ui_bitmap_loaders.h"
#include "platform/app_settings.h"
#include "support/scoped_current_folder.h"

namespace content_picture_files_test {

class ContentPictureFiles : public testing::Test {
 protected:
  void SetUp() override {
    App() = CApp{};
    ASSERT_EQ(graphics.AttachDevice(std::make_unique<NullRenderDevice>(1024, 768)), kResultOk);
  }
  void TearDown() override { App() = CApp{}; }

  ScopedCurrentFolder current{VT_SOURCE_CONTENT_DIR};
  std::unique_ptr<CGuiManager> gui = std::make_unique<CGuiManager>();
  CGraphics graphics;
  // Last, so the textures are freed before the tables that point at them go.
  TextureList textures;
};

TEST_F(ContentPictureFiles, EveryPictureTheInterfaceLoadersOpenIsThereAndLoads) {
  testing::internal::CaptureStderr();
  const ResultCode interfaceResult = LoadUiGraphics(*gui, graphics, textures);
  const ResultCode gameResult = LoadUiBitmaps(*gui, textures);
  Texture::Invalidate(gui->uiTextures.terrainBits);
  const ResultCode pendingResult = textures.LoadPendingTextures();
  const std::string traces = testing::internal::GetCapturedStderr();

  EXPECT_EQ(traces, "");
  EXPECT_EQ(interfaceResult, kResultOk);
  EXPECT_EQ(gameResult, kResultOk);
  EXPECT_EQ(pendingResult, kResultOk);
  ASSERT_NE(graphics.Cursor(), nullptr);
  EXPECT_NE(graphics.Cursor()->cursorImage, nullptr);
  for (const Texture* sheet : graphics.interfaceSheets.textures) EXPECT_NE(sheet->DeviceTex(), nullptr) << sheet->name;
  const UiTextureSlots& slots = gui->uiTextures;
  for (const Texture* slot :
       {slots.hexAlpha, slots.line, slots.terrainBits, slots.unitGroupBits[0], slots.unitGroupBits[1],
        slots.unitGroupBits[2], slots.unitGroupBits[3], slots.unitGroupBits[4], slots.unitBits, slots.extraBits,
        slots.cabinet, slots.avatar, slots.background, slots.menuBackground}) {
    EXPECT_NE(slot->DeviceTex(), nullptr) << slot->name;
  }
}

}  // namespace content_picture_files_test
