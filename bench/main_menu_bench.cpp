// One frame of the real main menu ("FRAME" from the content folder, with its styles, fonts and
// interface sheets read as start-up reads them), drawn whole as a device without a kept back
// buffer draws it. "Null": the null device, so the CPU cost of the GUI manager's frame (refresh,
// tree walk, batching, text) in microseconds. "Gl": OpenGL on llvmpipe under the offscreen video
// driver, frames per second, each frame presented.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/subsystem_shell_services.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "offscreen_gl.h"
#include "platform/app_settings.h"
#include "platform/main_window.h"

namespace {

// The content's main menu on the graphics object's device, for the length of a benchmark.
class MainMenu {
 public:
  explicit MainMenu(std::unique_ptr<RenderDevice> device) : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::current_path(VT_SOURCE_CONTENT_DIR);
    Graphics().AttachDevice(std::move(device));
    SubsystemShellServices program;
    program.LoadFonts();
    program.LoadTableFile("Styles", false, nullptr, nullptr, 0);
    program.ReloadGraphics();
    CGuiManager& gui = GuiManager();
    gui.mode = CGuiManager::kModeMenu;
    opened_ = gui.OpenScreen("FRAME", gui.menuScreenParent);
    gui.ShowRoot(gui.menuRoot);
  }
  ~MainMenu() {
    GuiManager().currentRoot = nullptr;
    Platform().FreeFonts();
    Graphics().Shutdown();
    std::filesystem::current_path(previousFolder_);
  }
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  bool Opened() const { return opened_; }
  // A whole frame: the root marked as a device that keeps no back buffer marks it.
  static void Frame() {
    CGuiManager& gui = GuiManager();
    gui.menuRoot->state |= object_state::kNeedsRedraw;
    gui.UpdateFrame();
  }

 private:
  std::filesystem::path previousFolder_;
  bool opened_ = false;
};

void BM_MainMenuFrameNull(benchmark::State& state) {
  App() = CApp{};
  auto device = std::make_unique<NullRenderDevice>(1024, 768);
  device->keepVertexBytes = false;
  NullRenderDevice* null = device.get();
  MainMenu menu(std::move(device));
  if (!menu.Opened()) {
    state.SkipWithError("no \"FRAME\" screen in the content");
    return;
  }
  size_t draws = 0, primitives = 0;
  for (auto _ : state) {
    MainMenu::Frame();
    draws = null->draws.size();
    primitives = 0;
    for (const NullRenderDevice::DrawRecord& draw : null->draws) primitives += draw.primitiveCount;
    null->ForgetRecords();
  }
  // What one frame hands the device: draw calls and the primitives they draw.
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["primitives"] = static_cast<double>(primitives);
}
BENCHMARK(BM_MainMenuFrameNull)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrameGl(benchmark::State& state) {
  App() = CApp{};
  platform::MainWindow window;
  auto device = OpenOffscreenGl(window, 1024, 768);
  if (!device) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  {
    MainMenu menu(std::move(device));
    if (!menu.Opened()) {
      state.SkipWithError("no \"FRAME\" screen in the content");
      return;
    }
    for (auto _ : state) MainMenu::Frame();
    // Frames per second: items are frames, and the rate is per wall-clock second.
    state.SetItemsProcessed(state.iterations());
  }
  window.Destroy();
}
BENCHMARK(BM_MainMenuFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
