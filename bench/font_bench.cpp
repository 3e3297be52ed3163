// Text through a bitmap font on the null device: each iteration queues one line of 40 glyphs with
// DrawTextRun and flushes it, so the figure covers glyph writing, the buffer's locks and restarts
// and one draw call per line. Reported as glyphs per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_font.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "gfx/null_render_device.h"
#include "platform/app_settings.h"

namespace {

constexpr int kLineLength = 40;

void BM_GlyphRunAndFlush(benchmark::State& state) {
  App() = CApp{};
  auto owned = std::make_unique<NullRenderDevice>(1024, 768);
  NullRenderDevice* device = owned.get();
  device->keepVertexBytes = false;
  Graphics().AttachDevice(std::move(owned));

  CFont font(BenchFontRecord());
  PrepareBenchFont(font);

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
