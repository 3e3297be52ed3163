// The department screens of the content on the large generated world (200 regions, 20,000 units):
// opening a department (its screen and page hung in the frame and filled, as a tab's click does),
// in milliseconds; and one GUI frame with a department open on the null device (the screens' refresh
// walk and the drawing of the frame's tree; the map's own frame is the map-frame benchmarks'), in
// microseconds of CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "screens/game_interface.h"
#include "shell_support/recording_gui_services.h"
#include "support/generated_world.h"
#include "support/scoped_current_folder.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace {

// The frame's tree drawn on the device; the map's frame left out.
struct TreeDrawingServices : RecordingGuiServices {
  void DrawMapFrame() override {}
  void DrawTree(Cobjects& root) override { root.DrawTreeAt(0, 0, kUnlimitedDepth, true, nullptr, true); }
};

// The game frame "GAM_ROOT" of the content over the large world, the player in its first region.
class DepartmentRig {
 public:
  DepartmentRig() : world_(MakeLargeWorld()) {
    world_->gameState.localSlot = 1;
    world_->localRegion = world_->PlayerRegion(1);
    screens_.folder = std::string(VT_SOURCE_CONTENT_DIR) + "/HAPS/";
    screens_.host = &gui;
    gui.screens = &screens_;
    gui.services = &out_;
    out_.controller = &ui;
    ui.gui = &gui;
    ui.world = world_.get();
    ui.focusRegion = 1;
    gui.mapView.world = world_.get();
    gui.mode = CGuiManager::kModeGame;
    gui.ShowRoot(gui.menuRoot);
    CHap* root = OpenHap(screens_, "GAM_ROOT", BindingValue::Number(0), gui.menuScreenParent,
                         BindingValue::Number(kKeepRootValue), 0);
    ok = root != nullptr && world_->localRegion != nullptr;
    if (ok) gui.gameRoot = root->root;
  }
  ~DepartmentRig() { gui.currentRoot = nullptr; }

  bool ok = false;
  CGuiManager gui;
  CGameInterface ui{nullptr};

 private:
  ScopedCurrentFolder content_{VT_SOURCE_CONTENT_DIR};
  std::unique_ptr<CWorld> world_;
  ScreenList screens_;
  TreeDrawingServices out_;
  GameInterfaceScope installed_{ui};
};

// Opening department `range(0)` from another one, as its tab does: the screen and its page hang in
// the frame and their objects are filled from the world.
void BM_DepartmentOpen(benchmark::State& state) {
  DepartmentRig rig;
  if (!rig.ok) {
    state.SkipWithError("no game frame or no large world");
    return;
  }
  const int department = static_cast<int>(state.range(0));
  const int other = department == 4 ? 0 : 4;
  rig.ui.OpenDepartment(department, -1, 0);
  if (!rig.ui.DepartmentScreenShown()) {
    state.SkipWithError("the department's screen did not show");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    rig.ui.OpenDepartment(other, -1, 0);
    state.ResumeTiming();
    rig.ui.OpenDepartment(department, -1, 0);
  }
}
BENCHMARK(BM_DepartmentOpen)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// One frame of the GUI with the trade department's taxes open: every frame repaints the tree, and
// every tenth also re-reads every screen (the world's day moved on).
void BM_DepartmentFrame(benchmark::State& state) {
  auto device = std::make_unique<NullRenderDevice>(1024, 768);
  device->keepVertexBytes = false;
  NullRenderDevice* null = device.get();
  Graphics().AttachDevice(std::move(device));
  {
    DepartmentRig rig;
    if (!rig.ok) {
      state.SkipWithError("no game frame or no large world");
    } else {
      Platform().clientRect = {0, 0, 1024, 768};
      rig.gui.ShowRoot(rig.gui.gameRoot);
      rig.ui.OpenDepartment(3, 0, 0);
      int frame = 0;
      for (auto _ : state) {
        rig.gui.gameRoot->state |= object_state::kNeedsRedraw;
        if (++frame % 10 == 0) rig.gui.RequestFullRefresh();
        rig.gui.UpdateFrame();
        null->ForgetRecords();
      }
      Platform().clientRect = {};
    }
  }
  Graphics().Shutdown();
}
BENCHMARK(BM_DepartmentFrame)->Unit(benchmark::kMicrosecond);

int CountObjects(const Cobjects& object) {
  int count = 1;
  for (const Cobjects* child = object.FirstChild(); child != nullptr; child = child->NextSibling())
    count += CountObjects(*child);
  return count;
}

// The content refresh of one page of the trade department (0 the taxes, 1 the spending: their bars,
// rates and costs, the busiest pages of the budget figures; 2 the products with the picked one's
// trade), in microseconds on one core.
void BM_TreasuryPageRefresh(benchmark::State& state) {
  DepartmentRig rig;
  if (!rig.ok) {
    state.SkipWithError("no game frame or no large world");
    return;
  }
  const int page = static_cast<int>(state.range(0));
  rig.ui.OpenDepartment(3, page, 0);
  CHap* screen = FindHap(*rig.gui.screens, "TRE2_" + std::to_string(page));
  if (screen == nullptr) {
    state.SkipWithError("the page's screen did not open");
    return;
  }
  for (auto _ : state) {
    screen->RefreshContent();
    rig.gui.refreshAll = false;
  }
  state.SetItemsProcessed(state.iterations() * (screen->root != nullptr ? CountObjects(*screen->root) : 0));
}
BENCHMARK(BM_TreasuryPageRefresh)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The products page when a tick has passed before every refresh (a running game at its fastest):
// the product list counts the producing units again each time.
void BM_ProductsPageRefreshEachTick(benchmark::State& state) {
  DepartmentRig rig;
  if (!rig.ok) {
    state.SkipWithError("no game frame or no large world");
    return;
  }
  rig.ui.OpenDepartment(3, 2, 0);
  CHap* screen = FindHap(*rig.gui.screens, "TRE2_2");
  if (screen == nullptr) {
    state.SkipWithError("the page's screen did not open");
    return;
  }
  CWorld& world = rig.ui.TheWorld();
  for (auto _ : state) {
    StoreCurrentTick(world, LoadCurrentTick(world) + 1);
    screen->RefreshContent();
    rig.gui.refreshAll = false;
  }
}
BENCHMARK(BM_ProductsPageRefreshEachTick)->Unit(benchmark::kMicrosecond);

}  // namespace
