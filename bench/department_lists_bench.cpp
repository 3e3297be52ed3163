// The department lists on the large generated world (1,000 x 500 hexes, 200 regions, 20,000 units):
// each heavy filler alone (land, regions, technologies, defence types), and the land department's three lists (land,
// production, operations) as its screen fills them at one refresh. Reported in milliseconds per fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/defence_lists.h"
#include "screens/game_interface.h"
#include "screens/land_lists.h"
#include "screens/production_lists.h"
#include "screens/research_lists.h"
#include "screens/state_lists.h"
#include "shell_support/recording_gui_services.h"
#include "support/generated_world.h"
#include "world/world.h"

namespace {

// The large world with an interface controller, a panel holding the lists, and a row screen.
class Panel {
 public:
  Panel() : world_(MakeLargeWorld()) {
    screens_.host = &gui_;
    gui_.screens = &screens_;
    gui_.services = &out_;
    ui_.gui = &gui_;
    ui_.world = world_.get();
    ui_.boundRegion = world_->localRegion != nullptr ? world_->localRegion->regionNumber : 1;
    screen_ = std::make_unique<CHap>(screens_, "PANEL");
    auto* root = new Cobjects();
    root->rect = {0, 0, 400, 300};
    root->owner.hap = screen_.get();
    screen_->SetRoot(root);
    row_ = std::make_unique<CHap>(screens_, "ROW");
    auto* top = new Cobbox();
    top->rect = {0, 0, 90, 10};
    top->owner.hap = row_.get();
    row_->SetRoot(top);
  }
  Coblistbox& List() {
    std::unique_ptr<Cobjects> made = CreateGuiObject(gui_type::kListBox);
    auto* list = static_cast<Coblistbox*>(screen_->root->AddChild(made.release()));
    list->owner.hap = screen_.get();
    list->flags = 0x200051;
    list->rect = {10, 10, 210, 290};
    list->BuildParts(100, 40);
    list->rowTemplate = row_.get();
    list->headerScreen = row_.get();
    return *list;
  }
  CGameInterface& ui() { return ui_; }
  int Local() const { return ui_.boundRegion; }

 private:
  std::unique_ptr<CWorld> world_;
  ScreenList screens_;
  RecordingGuiServices out_;
  CGuiManager gui_;
  CGameInterface ui_{&screens_};
  GameInterfaceScope installed_{ui_};
  std::unique_ptr<CHap> screen_;
  std::unique_ptr<CHap> row_;
};

void Cores(benchmark::State& state) {
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// Every placed unit of the world, by place name, the open group listed.
void BM_LandListWholeWorld(benchmark::State& state) {
  Panel panel;
  Coblistbox& list = panel.List();
  list.SetExtraByte(1);
  panel.ui().landListScope = 2;
  LandListRequest request;
  request.sortMode = 1;
  for (auto _ : state) FillLandList(panel.ui(), list, request, nullptr, nullptr);
  Cores(state);
}
BENCHMARK(BM_LandListWholeWorld)->Unit(benchmark::kMillisecond);

// Every region by name, grouped by continent with the first group open.
void BM_StateList(benchmark::State& state) {
  Panel panel;
  Coblistbox& list = panel.List();
  list.SetExtraByte(1);
  StateListRequest request;
  request.rowTemplate = list.rowTemplate;
  request.referenceRegion = panel.Local();
  request.skipReference = true;
  request.grouped = true;
  for (auto _ : state) FillStateList(panel.ui(), list, request, nullptr, nullptr);
  Cores(state);
}
BENCHMARK(BM_StateList)->Unit(benchmark::kMillisecond);

// The technologies known or researchable, by category, the first open.
void BM_TechList(benchmark::State& state) {
  Panel panel;
  Coblistbox& list = panel.List();
  list.SetExtraByte(2);
  list.filterMask = tech_kind::kKnown | tech_kind::kResearchable;
  for (auto _ : state) FillTechList(panel.ui(), list, true, nullptr, nullptr);
  Cores(state);
}
BENCHMARK(BM_TechList)->Unit(benchmark::kMillisecond);

// The ground branch's types buildable now, by class, the first class open.
void BM_DefenceTypeList(benchmark::State& state) {
  Panel panel;
  Coblistbox& list = panel.List();
  list.SetExtraByte(1);
  list.filterMask = defence_type_class::kBuildable;
  for (auto _ : state) FillDefenceTypeList(panel.ui(), list, true, nullptr);
  Cores(state);
}
BENCHMARK(BM_DefenceTypeList)->Unit(benchmark::kMillisecond);

// The land department at one refresh: the player's land list, the products and the operations list.
void BM_LandDepartment(benchmark::State& state) {
  Panel panel;
  Coblistbox& land = panel.List();
  Coblistbox& products = panel.List();
  Coblistbox& operations = panel.List();
  land.SetExtraByte(1);
  operations.SetExtraByte(3);
  LandListRequest request;
  request.ownerFilter = panel.Local();
  request.sortMode = 1;
  for (auto _ : state) {
    FillLandList(panel.ui(), land, request, nullptr, nullptr);
    FillProductionList(panel.ui(), products, panel.Local(), -1, nullptr, nullptr);
    FillOperationsList(panel.ui(), operations, panel.Local(), 0);
  }
  Cores(state);
}
BENCHMARK(BM_LandDepartment)->Unit(benchmark::kMillisecond);

}  // namespace
