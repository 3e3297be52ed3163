// One whole 1024 by 768 frame on OpenGL (llvmpipe under the offscreen video driver): a clear, 1,000
// textured quads in runs of 50 over two textures, 200 sprites under a perspective camera and 2,000
// glyphs of the content's body font, then the scene end and the present. With argument 1 every frame is also read back,
// which waits until the rasteriser has finished it (and adds the copy of 3 MB). Reported as frames per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <glm/gtc/constants.hpp>

#include "app/program_sections.h"
#include "data/table_file.h"
#include "gfx/device_matrix.h"
#include "gfx/font.h"
#include "gfx/font_table.h"
#include "gfx/graphics.h"
#include "gui/interface_tables.h"
#include "gui/platform_object.h"
#include "offscreen_gl.h"
#include "platform/app_settings.h"

namespace {

DeviceTexturePtr MakeTexture(uint32_t colour) {
  std::vector<TextureLevel> levels;
  TextureLevel level{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
  for (uint32_t i = 0; i < 64 * 64; ++i) level.Pixels()[i] = (i & 8) ? colour : 0x80FFFFFFu;
  levels.push_back(std::move(level));
  return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, 64, 64}, std::move(levels));
}

void BM_GlFrame(benchmark::State& state) {
  App() = CApp{};
  platform::MainWindow window;
  auto device = OpenOffscreenGl(window, 1024, 768);
  if (!device) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  RenderDevice* gl = device.get();
  const std::filesystem::path previousFolder = std::filesystem::current_path();
  std::filesystem::current_path(VT_SOURCE_CONTENT_DIR);
  {
    // The fonts draw through the program's graphics object.
    CGraphics& graphics = Graphics();
    graphics.AttachDevice(std::move(device));
    InstallProgramSections();
    LoadTableFile("FONTINFO", true, "FONTS\\", ".FONT", 0);
    MakeFontsFromRecords(UiTables().fonts, Platform().fonts);
    Platform().CreateFontBuffers();
    CFont* font = Platform().fonts[0];
    if (!font) {
      state.SkipWithError("no content font");
      return;
    }
    const char line[] = "The quick brown fox jumps over the lazy ";  // 40 glyphs
    const DeviceTexturePtr a = MakeTexture(0xFFFF8000u), b = MakeTexture(0xFF0080FFu);
    const BatchTexture textures[2] = {{a.get(), 64, 64, 1.0f, true}, {b.get(), 64, 64, 1.0f, true}};
    gl->SetTransform(TransformState::kProjection,
                     MatrixPerspectiveFovLH(glm::quarter_pi<float>(), 1024.0f / 768.0f, 1.0f, 1000.0f));
    for (auto _ : state) {
      graphics.BeginScene();
      graphics.Clear();
      graphics.ClearAndSetCamera(0, 0, 60, -0.3f, true, 0);
      graphics.Begin2D();
      for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 20) * 3.0f - 30.0f, y = static_cast<float>(i / 20) * 3.0f - 15.0f;
        graphics.AddSprite(textures[(i / 50) & 1], {{{x, y + 2}, {x + 2, y}, {x, y}, {x + 2, y + 2}}}, 0.0f, false,
                           false, 0xFFFFFFFFu, nullptr, 3, nullptr, BatchTexture{});
      }
      graphics.End2D();
      for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40) * 25.0f, y = static_cast<float>(i / 40) * 30.0f;
        graphics.AddQuad(textures[(i / 50) & 1], {{{x, y}, {x + 24, y + 29}, {x, y + 29}, {x + 24, y}}}, 1.0f, false,
                         false, 0xFFFFFFFFu, nullptr, 3, nullptr, BatchTexture{});
      }
      for (int row = 0; row < 50; ++row)
        font->DrawTextRun(8.0f, 8.0f + static_cast<float>(row) * 15.0f, 0xFFFFFFFFu, line, -1);
      graphics.EndScene();
      if (state.range(0) != 0) benchmark::DoNotOptimize(gl->ReadBackBuffer());
      graphics.Present();
    }
    state.SetItemsProcessed(state.iterations());
    Platform().FreeFonts();
    graphics.Shutdown();
  }
  std::filesystem::current_path(previousFolder);
  window.Destroy();
}
BENCHMARK(BM_GlFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
