// One map frame of the sample world at 1024 by 768: the zoom steps, the camera, the clip and clear,
// and the passes this build has, between the scene's begin and the present. On the null device (the
// frame's own work) and on OpenGL (llvmpipe under the offscreen video driver; with argument 1 every
// frame is read back, which waits until the rasteriser has finished it). Reported as frames per
// second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "shell_support/recording_gui_services.h"
#include "map_frame_rig.h"
#include "mapview/map_view.h"
#include "offscreen_gl.h"
#include "platform/app_settings.h"
#include "world/hex_position.h"
#include "world/mapx_file.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The sample world's map under a game's map box, the camera on its middle, a wheel zoom under way.
void RunFrames(benchmark::State& state, std::unique_ptr<RenderDevice> device, bool readBack) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(VT_SOURCE_CONTENT_DIR);
  {
    CWorld world;
    if (LoadMapxFile(world, "Marrowsea") != kResultOk) {
      state.SkipWithError("no sample map");
      std::filesystem::current_path(previous);
      return;
    }
    RenderDevice* raw = device.get();
    MapFrameRig rig(world, std::move(device));
    rig.view.CentreOnHex(PackHexPosition(32, 20));
    auto* recording = dynamic_cast<NullRenderDevice*>(raw);
    uint32_t frames = 0;
    for (auto _ : state) {
      if (recording != nullptr && ++frames % 1000 == 0) recording->ForgetRecords();
      if (rig.view.wheelImpulse == 0.0f) rig.view.wheelImpulse = (rig.gui.frameTick / 1600) % 2 ? 120.0f : -120.0f;
      rig.Frame();
      if (readBack) benchmark::DoNotOptimize(raw->ReadBackBuffer());
      rig.graphics.Present();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  std::filesystem::current_path(previous);
}

void BM_MapFrameNullDevice(benchmark::State& state) {
  auto device = std::make_unique<NullRenderDevice>(kWidth, kHeight);
  device->keepVertexBytes = false;
  RunFrames(state, std::move(device), false);
}
BENCHMARK(BM_MapFrameNullDevice)->Unit(benchmark::kMicrosecond);

void BM_MapFrameOpenGl(benchmark::State& state) {
  App() = CApp{};
  platform::MainWindow window;
  auto device = OpenOffscreenGl(window, kWidth, kHeight);
  if (!device) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  RunFrames(state, std::move(device), state.range(0) != 0);
  window.Destroy();
}
BENCHMARK(BM_MapFrameOpenGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
