// The interface picture loaders: which files they read, in which formats, what a second call does,
// and missing pictures, which end in the failed state and make the loader's result a failure.
#include "gui/ui_bitmap_loaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "platform/app_settings.h"
#include "gfx/graphics.h"
#include "gfx/interface_sheets.h"
#include "gfx/null_render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "shell_support/image_fixtures.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace ui_bitmap_loaders_test {

uint32_t White(uint32_t, uint32_t) { return 0xFFFFFFFFu; }

bool Failed(const Texture* texture) { return (texture->flags.load() & Texture::kLoadFailed) != 0; }

class UiBitmapLoaders : public testing::Test {
 protected:
  void SetUp() override {
    App() = CApp{};
    App().interfaceBitmapSet = "SET";
    App().languageFile = "LANG";
  }
  void TearDown() override { App() = CApp{}; }

  // A 4 by 4 picture at a game path below the test's folder ("\\" between folders).
  void WritePicture(std::string gamePath) {
    for (char& c : gamePath) c = c == '\\' ? '/' : c;
    WriteTestPng(folder.path() / gamePath, 4, 4, MakePixels(4, 4, White));
  }
  void UseDevice() { ASSERT_EQ(graphics.AttachDevice(std::make_unique<NullRenderDevice>(640, 480)), kResultOk); }

  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
  std::unique_ptr<CGuiManager> gui = std::make_unique<CGuiManager>();
  CGraphics graphics;
  // Last, so the textures are freed before the tables that point at them go.
  TextureList textures{TextureDeviceSettings{.backBufferFormat = TextureFormat::kR5G6B5}};
};

TEST(InterfaceSheetNames, SetNameSuffixLanguageAndFlags) {
  const struct {
    int index;
    const char* name;
  } cases[] = {
      {0, "GRAPHICS\\VTBITS0.PNG"},
      {3, "Localize\\LOCALEN\\GRAPHICS\\VTBITS3.PNG"},
      {4, "GRAPHICS\\VTBITS4.PNG"},
      {5, "Localize\\LOCALEN\\GRAPHICS\\VTBITS5.PNG"},
      {10, "GRAPHICS\\VTBITSA.PNG"},
      {27, "GRAPHICS\\VTBITSR.PNG"},
      {28, "GRAPHICS\\FLAGBITS0.PNG"},
      {37, "GRAPHICS\\FLAGBITS9.PNG"},
  };
  for (const auto& c : cases) EXPECT_EQ(InterfaceSheets::FileName(c.index, "VTBITS", "LOCALEN"), c.name);
}

TEST_F(UiBitmapLoaders, TheInterfaceGraphicsLoadOnceAndASecondCallOnlyRenewsThem) {
  UseDevice();
  WritePicture("GRAPHICS\\CURSORS.PNG");
  WritePicture("GRAPHICS\\SET0.PNG");
  WritePicture("Localize\\LANG\\GRAPHICS\\SET3.PNG");
  WritePicture("GRAPHICS\\FLAGBITS2.PNG");
  WritePicture("GRAPHICS\\BKGND.PNG");
  const std::string loaded[] = {"GRAPHICS\\SET0.PNG", "Localize\\LANG\\GRAPHICS\\SET3.PNG", "GRAPHICS\\FLAGBITS2.PNG",
                                "GRAPHICS\\BKGND.PNG"};
  auto isPresent = [&](const std::string& name) { return std::find(std::begin(loaded), std::end(loaded), name) != std::end(loaded); };

  EXPECT_EQ(LoadUiGraphics(*gui, graphics, textures), kResultFail);  // most pictures are missing
  ASSERT_NE(graphics.Cursor()->cursorImage, nullptr);  // the cursor sheet came first
  EXPECT_EQ(textures.Count(), InterfaceSheets::kCount + 4);
  const InterfaceSheets first = graphics.interfaceSheets;
  for (int i = 0; i < InterfaceSheets::kCount; ++i) {
    const Texture* sheet = first.textures[i];
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->name, InterfaceSheets::FileName(i, "SET", "LANG"));
    EXPECT_EQ(sheet->DeviceTex() != nullptr, isPresent(sheet->name)) << sheet->name;
    EXPECT_EQ(Failed(sheet), !isPresent(sheet->name)) << sheet->name;
  }
  const UiTextureSlots slots = gui->uiTextures;
  EXPECT_EQ(slots.background->name, "GRAPHICS\\BKGND.PNG");
  EXPECT_NE(slots.background->DeviceTex(), nullptr);
  for (const Texture* missing : {slots.cabinet, slots.avatar, slots.menuBackground}) EXPECT_TRUE(Failed(missing));

  // Again, with the missing files now present: no texture is made, loaded ones stay, and the failed
  // ones stay failed through the loader's pass.
  WritePicture("GRAPHICS\\SET1.PNG");
  WritePicture("GRAPHICS\\CABINET.PNG");
  EXPECT_EQ(LoadUiGraphics(*gui, graphics, textures), kResultOk);
  textures.LoadPendingTextures();
  EXPECT_EQ(textures.Count(), InterfaceSheets::kCount + 4);
  EXPECT_EQ(graphics.interfaceSheets.textures, first.textures);
  EXPECT_EQ(gui->uiTextures.cabinet, slots.cabinet);
  EXPECT_NE(first.textures[0]->DeviceTex(), nullptr);
  EXPECT_EQ(first.textures[1]->DeviceTex(), nullptr);
  EXPECT_EQ(slots.cabinet->DeviceTex(), nullptr);
}

TEST_F(UiBitmapLoaders, SheetFormatsFollowVTBitshiresAndTheColourDepth) {
  const struct {
    int32_t bitsPerPixel;
    bool hires;
    TextureFormat format;
  } cases[] = {
      {16, false, TextureFormat::kA4R4G4B4},
      {16, true, TextureFormat::kA8R8G8B8},
      {32, false, TextureFormat::kA8R8G8B8},
  };
  WritePicture("GRAPHICS\\SET0.PNG");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits, hires " << c.hires);
    App().SetFlag(settings_bits::kVTBitshires, c.hires);
    TextureList list{TextureDeviceSettings{.bitsPerPixel = c.bitsPerPixel}};
    graphics.interfaceSheets = {};
    LoadUiGraphics(*gui, graphics, list);
    for (const Texture* sheet : graphics.interfaceSheets.textures) EXPECT_EQ(sheet->format, c.format) << sheet->name;
    ASSERT_NE(graphics.interfaceSheets.textures[0]->DeviceTex(), nullptr);
    EXPECT_EQ(graphics.interfaceSheets.textures[0]->DeviceTex()->Desc().format, c.format);
    gui->uiTextures = {};
  }
}

TEST_F(UiBitmapLoaders, TheGameSheetsAreMadeAtSessionStartAndSharedSlotsOnlyWhenEmpty) {
  App().SetFlag(settings_bits::kUbitshires, true);
  WritePicture("GRAPHICS\\UGBITS3.PNG");
  WritePicture("GRAPHICS\\TBITS.PNG");
  WritePicture("GRAPHICS\\AVATAR.PNG");
  textures.SetDeviceSettings(TextureDeviceSettings{.backBufferFormat = TextureFormat::kR5G6B5, .bitsPerPixel = 16});

  EXPECT_EQ(LoadUiBitmaps(*gui, textures), kResultFail);
  UiTextureSlots& slots = gui->uiTextures;
  EXPECT_EQ(slots.bitmapsLoaded, 1);
  EXPECT_EQ(slots.hexAlpha->name, "GRAPHICS\\HEXALPHA128.PNG");
  EXPECT_EQ(slots.hexAlpha->format, TextureFormat::kA8R8G8B8);
  EXPECT_EQ(slots.unitGroupBits[3]->name, "GRAPHICS\\UGBITS3.PNG");
  EXPECT_EQ(slots.unitGroupBits[3]->format, TextureFormat::kA8R8G8B8);  // "Ubitshires"
  EXPECT_NE(slots.unitGroupBits[3]->DeviceTex(), nullptr);
  EXPECT_EQ(slots.terrainBits->format, TextureFormat::kA4R4G4B4);  // no "Tbitshires", 16-bit colour
  // The scratch texture is blank in the back buffer's format.
  ASSERT_NE(slots.scratch128->DeviceTex(), nullptr);
  EXPECT_EQ(slots.scratch128->DeviceTex()->Desc().format, TextureFormat::kR5G6B5);
  EXPECT_EQ(slots.scratch128->DeviceTex()->Desc().width, 128u);
  // Registered only: neither loaded nor pending nor failed, although their files exist.
  for (const Texture* registered : {slots.terrainBits, slots.avatar}) {
    EXPECT_EQ(registered->DeviceTex(), nullptr);
    EXPECT_EQ(registered->flags.load() & (Texture::kLoadPending | Texture::kLoadFailed), 0u);
  }
  const int32_t count = textures.Count();
  Texture* const avatar = slots.avatar;

  // A second session start renews the game sheets without leaving the old ones on the list, and
  // keeps the shared slots.
  LoadUiBitmaps(*gui, textures);
  EXPECT_EQ(textures.Count(), count);
  EXPECT_EQ(slots.avatar, avatar);

  // The interface graphics renew the registered avatar: the loader then reads it.
  LoadUiGraphics(*gui, graphics, textures);
  EXPECT_EQ(slots.avatar, avatar);
  textures.LoadPendingTextures();
  EXPECT_NE(avatar->DeviceTex(), nullptr);

  // The GUI manager's shutdown deletes its single textures, not the graphics object's sheets.
  gui->Shutdown();
  EXPECT_EQ(textures.Count(), InterfaceSheets::kCount);
  EXPECT_EQ(slots.bitmapsLoaded, 0);
  EXPECT_EQ(slots.hexAlpha, nullptr);
}

TEST_F(UiBitmapLoaders, AReloadHookThatAnswersNonZeroKeepsBothLoadersIdle) {
  const struct {
    int answer;
    bool loads;
  } cases[] = {{1, false}, {-1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TextureList list;
    gui->uiTextures = {};
    graphics.interfaceSheets = {};
    gui->reloadHook = [&] { return c.answer; };
    EXPECT_EQ(LoadUiBitmaps(*gui, list), c.loads ? kResultFail : kResultOk);
    EXPECT_EQ(LoadUiGraphics(*gui, graphics, list), c.loads ? kResultFail : kResultOk);
    EXPECT_EQ(list.Count() != 0, c.loads);
    EXPECT_EQ(gui->uiTextures.bitmapsLoaded, c.loads ? 1 : 0);
    gui->uiTextures = {};
    graphics.interfaceSheets = {};
  }
}

}  // namespace ui_bitmap_loaders_test
