// The department lists on the large generated world (1,000 x 500 hexes, 200 regions, 20,000 units):
// each heavy filler alone (land, regions, technologies, defence types, the units off the map), and
// the land department's three lists (land, production, operations) as its screen fills them at one
// refresh. Reported in milliseconds per fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "gui/ob_list_box.h"
#include "list_panel_rig.h"
#include "screens/defence_lists.h"
#include "screens/game_interface.h"
#include "screens/land_lists.h"
#include "screens/production_lists.h"
#include "screens/research_lists.h"
#include "screens/state_lists.h"
#include "support/generated_world.h"
#include "world/world.h"

namespace {

// The large world with the list boxes' surroundings, bound to the player's region.
class Panel {
 public:
  Panel() : world_(MakeLargeWorld()), rig_(*world_) {
    rig_.ui().boundRegion = world_->localRegion != nullptr ? world_->localRegion->regionNumber : 1;
  }
  Coblistbox& List() { return rig_.List(); }
  CGameInterface& ui() { return rig_.ui(); }
  int Local() const { return rig_.ui().boundRegion; }

 private:
  std::unique_ptr<CWorld> world_;
  ListPanelRig rig_;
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

// The lists of units off the map, each a walk over the world's 20,000 units: the reserve's units not
// ready yet and the defence department's units aboard carriers, as their screens fill them.
void BM_ReserveAndAboardLists(benchmark::State& state) {
  Panel panel;
  Coblistbox& notReady = panel.List();
  Coblistbox& aboard = panel.List();
  notReady.SetExtraByte(1);
  aboard.SetExtraByte(1);
  notReady.filterMask = 1;
  aboard.filterMask = 0xF;
  for (auto _ : state) {
    panel.ui().FillReserveUnitList(notReady, true, false);
    panel.ui().FillCarriedUnitList(aboard, true, false, nullptr, nullptr);
  }
  Cores(state);
}
BENCHMARK(BM_ReserveAndAboardLists)->Unit(benchmark::kMillisecond);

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
