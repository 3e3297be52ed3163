// Text through a bitmap font on the null device: each iteration queues one line of 40 glyphs with
// DrawTextRun and flushes it, so the figure covers glyph writing, the buffer's locks and restarts
// and one draw call per line. Reported as glyphs per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app_settings.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "gfx/null_render_device.h"

namespace {

constexpr int kLineLength = 40;

FontRecord BenchRecord() {
  FontRecord record;
  record.fontImage = "BENCH";
  record.texWidth = 256;
  record.texHeight = 256;
  for (int code = 0; code < kGlyphCount; ++code)
    record.glyphs[static_cast<size_t>(code)] = {{static_cast<float>(code % 32 * 8), static_cast<float>(code / 32 * 16), 7, 15}};
  return record;
}

void BM_GlyphRunAndFlush(benchmark::State& state) {
  App() = CApp{};
  auto owned = std::make_unique<NullRenderDevice>(1024, 768);
  NullRenderDevice* device = owned.get();
  device->keepVertexBytes = false;
  Graphics().AttachDevice(std::move(owned));

  CFont font(BenchRecord());
  font.BuildGlyphTable();
  CreateBlankTexture(256, 256, 1, 0, TextureFormat::kA4R4G4B4, TexturePool::kManaged, font.texture);
  font.device = Graphics().Device();
  font.CreateVertexBuffer();

  std::string line;
  for (int i = 0; i < kLineLength; ++i) line += static_cast<char>('A' + i % 26);
  int64_t lines = 0;
  for (auto _ : state) {
    font.DrawTextRun(10, 20, 0xFFFFFFFFu, line.c_str(), -1);
    font.FlushBatch();
    if (++lines % 1024 == 0) device->ForgetRecords();
  }
  state.SetItemsProcessed(lines * kLineLength);
  font.Release();
  Graphics().Shutdown();
}
BENCHMARK(BM_GlyphRunAndFlush);

}  // namespace
