// Quads through the batches on the null device: the cost of queueing, texture and filter checks and
// the flushes (vertex copies into the buffer), with no GPU. Reported as quads per second; the
// textures change every 50 quads, as interface drawing does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "platform/app_settings.h"

namespace {

DeviceTexturePtr MakeTexture() {
  std::vector<TextureLevel> levels;
  levels.push_back(TextureLevel{64, 64, std::vector<uint8_t>(64 * 64 * 4)});
  return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, 64, 64}, std::move(levels));
}

void BM_QuadsThroughBatch(benchmark::State& state) {
  App() = CApp{};
  auto device = std::make_unique<NullRenderDevice>(1024, 768);
  device->keepVertexBytes = false;
  NullRenderDevice* null = device.get();
  CGraphics graphics;
  graphics.AttachDevice(std::move(device));
  const DeviceTexturePtr a = MakeTexture(), b = MakeTexture();
  const BatchTexture textures[2] = {{a.get(), 64, 64, 1.0f, true}, {b.get(), 64, 64, 1.0f, true}};
  const platform::Rect source{0, 0, 32, 32};
  int64_t quads = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const float x = static_cast<float>(i % 32) * 32.0f, y = static_cast<float>(i / 32) * 24.0f;
      graphics.AddQuad(textures[(i / 50) & 1], {{{x, y}, {x + 32, y + 24}, {x, y + 24}, {x + 32, y}}}, 1.0f, false,
                       false, 0xFFFFFFFFu, &source, 3, nullptr, BatchTexture{});
    }
    graphics.EndScene();
    null->ForgetRecords();
    quads += 1000;
  }
  state.SetItemsProcessed(quads);
}
BENCHMARK(BM_QuadsThroughBatch);

}  // namespace
