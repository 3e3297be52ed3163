// One frame of the GUI manager over a main-menu-sized screen tree on the null device: the refresh
// walk, the pointer, the scene and the tree walk, in microseconds of CPU per frame. "Repaint" marks
// the whole tree for redraw each frame (a device that loses its back buffer); "Idle" draws only the
// popups and what changed; "FullRefresh" also re-reads every screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace {

constexpr int kPanels = 12;
constexpr int kObjectsPerPanel = 16;
constexpr int kClassTypes[] = {1, 3, 6, 1, 3};

// A menu screen: a title, framed panels and their buttons and texts, hung in the menu root.
class MenuTree {
 public:
  MenuTree() : screen_(Screens(), "BENCHMENU") {
    CGuiManager& gui = GuiManager();
    Cobjects* root = Make(1, {0, 0, 1024, 768});
    screen_.SetRoot(root);
    root->AddChild(Make(3, {312, 20, 712, 60}));
    for (int panel = 0; panel < kPanels; ++panel) {
      Cobjects* box = root->AddChild(Make(1, {20 + (panel % 4) * 250, 80 + (panel / 4) * 220, 0, 0}));
      box->rect[2] = box->rect[0] + 240;
      box->rect[3] = box->rect[1] + 210;
      for (int i = 0; i < kObjectsPerPanel; ++i)
        box->AddChild(Make(kClassTypes[i % 5], {10, 10 + i * 12, 230, 22 + i * 12}));
    }
    screen_.hapFlags |= hap_flags::kAutoRefresh;
    screen_.Open(0, gui.menuScreenParent);
    gui.mode = CGuiManager::kModeMenu;
    gui.ShowRoot(gui.menuRoot);
  }
  ~MenuTree() { GuiManager().currentRoot = nullptr; }

 private:
  Cobjects* Make(int type, ObRect rect) {
    Cobjects* object = CreateGuiObject(type).release();
    object->rect = rect;
    object->owner.hap = &screen_;
    object->name = "o" + std::to_string(count_++);
    return object;
  }
  CHap screen_;
  int count_ = 0;
};

void Frames(benchmark::State& state, bool repaint, bool fullRefresh) {
  auto device = std::make_unique<NullRenderDevice>(1024, 768);
  device->keepVertexBytes = false;
  NullRenderDevice* null = device.get();
  Graphics().AttachDevice(std::move(device));
  {
    MenuTree tree;
    CGuiManager& gui = GuiManager();
    for (auto _ : state) {
      if (repaint) gui.menuRoot->state |= object_state::kNeedsRedraw;
      if (fullRefresh) gui.RequestFullRefresh();
      gui.UpdateFrame();
      null->ForgetRecords();
    }
  }
  Graphics().Shutdown();
}

void BM_GuiFrameRepaint(benchmark::State& state) { Frames(state, true, false); }
void BM_GuiFrameIdle(benchmark::State& state) { Frames(state, false, false); }
void BM_GuiFrameFullRefresh(benchmark::State& state) { Frames(state, true, true); }

BENCHMARK(BM_GuiFrameRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuiFrameIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuiFrameFullRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
