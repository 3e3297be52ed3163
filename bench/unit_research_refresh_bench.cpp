// The content refresh of a department panel that binds every display id from 400 to 632 on the
// sample world "Marrowsea": unit-type and unit detail (a unit type and a unit of the sample bound),
// research (a technology bound), cabinet, relation gauges and the panels' markers. Each id gets
// the object its case fills (a text, a picture, a slide bar or a list box); the ids that open
// sub-screens open them from the content's screens, as the row templates of the lists are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "shell_support/sample_content_screens.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr int32_t kFirstId = 400;
constexpr int32_t kLastId = 632;
constexpr int32_t kPictureIds[] = {401, 410, 428, 462, 490, 500, 538, 548, 577, 578};
constexpr int32_t kSlideBarIds[] = {412, 427, 452, 458, 479, 481, 576, 614, 615, 616, 617, 618, 619};
constexpr int32_t kListIds[] = {501, 502, 505, 535, 546, 547, 565, 566, 580, 604, 605, 613};
constexpr uint8_t kSelectedType = 4;
constexpr uint8_t kHoveredUnit = 8;

bool Among(const auto& ids, int32_t id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); }

uint16_t TypeOfId(int32_t id) {
  if (Among(kPictureIds, id)) return gui_type::kDdBitmap;
  if (Among(kSlideBarIds, id)) return gui_type::kSlideBar;
  if (Among(kListIds, id)) return gui_type::kListBox;
  if (id == 426) return gui_type::kWordList;
  return gui_type::kString;
}

// The object of display id `id`: unit and unit-type ids alternate between the bound type and the
// hovered unit, the others show the value 2 (a technology, a region, a list entry).
Cobjects* MakeObject(CHap& screen, int32_t id, int row) {
  const uint16_t type = TypeOfId(id);
  Cobjects* object = CreateGuiObject(type).release();
  object->owner.hap = &screen;
  object->rect = {0, row * 12, 300, row * 12 + 10};
  const bool unitPanel = id >= 401 && id <= 512;
  object->udefxc = {0, static_cast<uint8_t>(unitPanel ? (id % 2 == 0 ? kSelectedType : kHoveredUnit) : 0), 0, 0};
  object->udef = 2;
  object->data = id;
  object->dataFormat = 14;
  if (auto* text = dynamic_cast<Cobstring*>(object)) text->text.length = 60;
  if (auto* list = dynamic_cast<Coblistbox*>(object)) list->BuildParts(300, 120);
  return object;
}

void BM_UnitAndResearchPanelRefresh(benchmark::State& state) {
  SampleContentScreens rig;
  if (!rig.ok) {
    state.SkipWithError("no sample scenario");
    return;
  }
  CWorld& world = rig.world;
  ScreenList& screens = rig.screens;
  CGuiManager& gui = rig.gui;
  CGameInterface& ui = rig.ui;
  ui.selectedHexCell = world.map.Cell(world.map.CellCount() / 2);
  ui.department = 2;
  CUnitList* sampleUnit = nullptr;
  world.ForEachUnit([&](CUnitList& unit) {
    if (sampleUnit == nullptr && unit.type != nullptr) sampleUnit = &unit;
    return sampleUnit == nullptr;
  });
  ui.hoveredUnit = sampleUnit;
  ui.selectedPlacedUnit = sampleUnit;
  ui.selectedPlacedType = sampleUnit != nullptr ? sampleUnit->type : nullptr;

  CHap screen(screens, "RES2_0");
  auto* root = new Cobjects();
  root->rect = {0, 0, 400, 12 * (kLastId - kFirstId + 2)};
  root->owner.hap = &screen;
  screen.SetRoot(root);
  int objects = 0;
  for (int32_t id = kFirstId; id <= kLastId; ++id) root->AddChild(MakeObject(screen, id, objects++));

  for (auto _ : state) {
    screen.RefreshContent();
    gui.refreshAll = false;
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_UnitAndResearchPanelRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
