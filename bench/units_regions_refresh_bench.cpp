// The content refresh of a panel that shows every case of the units, regions and interface screens
// (display ids 1227 to 1890) once, bound to the sample world "Marrowsea" with a selected hex, a
// hovered unit and a bound unit type: the hex's unit lists and worth, the unit and type values, the
// region panels' rows and the tip of the day, each in the object type its case fills.
#include <benchmark/benchmark.h>

#include "gui/gui_object_factory.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "world/world.h"

namespace {

constexpr int32_t kFirstId = 1227;
constexpr int32_t kLastId = 1890;

// The object type each case fills; a text for every other.
uint16_t ObjectTypeOf(int32_t id) {
  switch (id) {
    case 1298:
    case 1299:
    case 1581:
    case 1608:
    case 1769:
      return gui_type::kListBox;
    case 1307:
    case 1253:
    case 1775:
      return gui_type::kSlideBar;
    case 1318:
    case 1381:
    case 1433:
    case 1434:
    case 1436:
    case 1524:
    case 1776:
      return gui_type::kDdBitmap;
    case 1432:
      return gui_type::kWordList;
    default:
      return gui_type::kString;
  }
}

void BM_UnitsRegionsPanelRefresh(benchmark::State& state) {
  ScreenHarness h;  // the sample game, its GUI manager and interface controller
  CWorld& world = h.world;
  CGameInterface& ui = h.ui;
  // The hex of the first unit of the world that stands on the map, with that unit hovered.
  for (uint32_t cell = 0; cell < world.map.CellCount() && ui.hoveredUnit == nullptr; ++cell) {
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      ui.hoveredUnit = &unit;
      ui.selectedHexCell = world.map.Cell(cell);
      return false;
    });
  }

  CHap screen(h.screens, "PANEL");
  auto* root = new Cobjects();
  root->rect = {0, 0, 400, 2000};
  root->owner.hap = &screen;
  screen.SetRoot(root);
  int objects = 0;
  for (int32_t id = kFirstId; id <= kLastId; ++id) {
    if (FindDisplayCase(id) == nullptr) continue;
    Cobjects* object = CreateGuiObject(ObjectTypeOf(id)).release();
    object->owner.hap = &screen;
    object->rect = {0, objects * 2, 100, objects * 2 + 10};
    object->udefxc = {7, 8, 0, 0};  // the local region, the hovered unit, the selected hex
    object->data = id;
    if (auto* text = dynamic_cast<Cobstring*>(object)) text->text.length = 40;
    if (auto* list = dynamic_cast<Coblistbox*>(object)) list->BuildParts(100, 40);
    root->AddChild(object);
    ++objects;
  }

  for (auto _ : state) {
    screen.RefreshContent();
    h.gui.refreshAll = false;
  }
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_UnitsRegionsPanelRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
