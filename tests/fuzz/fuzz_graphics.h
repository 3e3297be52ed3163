#pragma once
// What the fuzz targets that draw share: the program's graphics object on the null device, the
// interface sheets as blank textures, and the content's styles and fonts, as the program sets them
// up before its first screen. The set-up is called once, from LLVMFuzzerInitialize; the device's
// records are forgotten after each input.
#include <memory>

#include "app/program_sections.h"
#include "data/table_file.h"
#include "fuzz_content_folder.h"
#include "gfx/font_table.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/interface_tables.h"
#include "gui/platform_object.h"

inline NullRenderDevice*& FuzzDevice() {
  static NullRenderDevice* device = nullptr;
  return device;
}

inline void SetUpNullDevice() {
  Platform().clientRect = {0, 0, 1024, 768};
  auto device = std::make_unique<NullRenderDevice>(1024, 768);
  device->keepVertexBytes = false;
  FuzzDevice() = device.get();
  Graphics().AttachDevice(std::move(device));
}

// The device and the interface sheets.
inline void SetUpNullGraphics() {
  SetUpNullDevice();
  for (Texture*& sheet : Graphics().interfaceSheets.textures)
    sheet = Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 512, 512, false, false);
}

// From the content folder (RunInContentFolder).
inline void LoadContentStylesAndFonts() {
  InstallProgramSections();
  RequireContent(LoadTableFile("Styles") == kResultOk, "styles");
  RequireContent(LoadTableFile("FONTINFO", true, "FONTS\\", ".FONT", 0) == kResultOk, "font list");
  MakeFontsFromRecords(UiTables().fonts, Platform().fonts);
  RequireContent(Platform().fonts[0] != nullptr, "fonts");
  Platform().CreateFontBuffers();
}

// The batches drawn out and the device's records of them dropped, so nothing grows from input to
// input.
inline void EndFuzzFrame() {
  Graphics().FlushQuadBatch();
  Platform().FlushFontText();
  FuzzDevice()->ForgetRecords();
}
