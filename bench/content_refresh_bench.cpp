// A full content refresh of a 500-object screen bound to the sample world "Marrowsea": every object
// resolves its binding bytes (all region, value and hex codes and slots 0..99 in turn), is dispatched
// on its display id and ends in the common tail: texts in every display format, edit boxes, list
// boxes with rows that keep their binding slots, and plain boxes. And the content refresh of the
// game frame of content/ ("GAM_ROOT") with one department's panel open, on the sample game; and a
// screen of the selection, region and theatre panels' ids.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "shell_support/recording_gui_services.h"
#include "shell_support/screen_harness.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "world/world.h"

namespace {

constexpr int kObjects = 500;
constexpr uint8_t kRegionCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15, 17, 18, 20, 'b', 'c'};
constexpr uint8_t kValueCodes[] = {0, 1, 4, 6, 7, 8, 10, 11, 13, 15, 16, 18, 20, 21, 'a', 'c', 'Y'};
constexpr int32_t kFormats[] = {0, 10, 11, 12, 14, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36};

// Object i of the screen: a text (half of them), an edit box, a list box of five rows or a box.
Cobjects* MakeObject(CHap& screen, int i) {
  const uint16_t types[] = {gui_type::kString, gui_type::kString, gui_type::kEdit, gui_type::kListBox, gui_type::kBox};
  const uint16_t type = types[i % 5];
  Cobjects* object = CreateGuiObject(type).release();
  object->owner.hap = &screen;
  object->rect = {0, i, 100, i + 10};
  object->udefxc = {kRegionCodes[static_cast<size_t>(i) % std::size(kRegionCodes)],
                    kValueCodes[static_cast<size_t>(i) % std::size(kValueCodes)], static_cast<uint8_t>(i % 4),
                    static_cast<uint8_t>(i % 100)};
  object->udef = i % 9;
  object->data = (i * 37) % 2511;
  object->dataFormat = kFormats[static_cast<size_t>(i) % std::size(kFormats)];
  if (auto* text = dynamic_cast<Cobstring*>(object)) text->text.length = 40;
  if (auto* list = dynamic_cast<Coblistbox*>(object)) {
    list->BuildParts(100, 40);
    for (int row = 0; row < 5; ++row) list->AddTextRowCopy("row", BindingValue::Number(row + 1), 0, 0, false, false);
    if (i % 2 == 0) list->SelectRow(list->FirstRow(), false, false, false);
  }
  return object;
}

// The sample world with the first region as the player's, and an empty screen "PANEL" to refresh,
// on a GUI manager and an interface controller of their own.
struct SampleRefresh {
  CWorld world;
  ScreenList screens;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface ui{&screens};
  GameInterfaceScope installed{ui};
  CHap screen{screens, "PANEL"};
  Cobjects* root = new Cobjects();
  bool loaded = false;

  SampleRefresh() {
    loaded = LoadSampleGame(world) == kResultOk;
    world.gameState.localSlot = 1;  // the player takes the first region, as a game start does
    world.localRegion = world.PlayerRegion(1);
    screens.host = &gui;
    gui.screens = &screens;
    gui.services = &out;
    ui.gui = &gui;
    ui.world = &world;
    ui.selectedHexCell = world.map.Cell(world.map.CellCount() / 2);
    ui.hoveredHexCell = world.map.Cell(world.map.CellCount() / 3);
    ui.focusRegion = 2;
    ui.secondFocusRegion = 3;
    root->rect = {0, 0, 400, kObjects + 10};
    root->owner.hap = &screen;
    screen.SetRoot(root);
    screen.openParam = BindingValue::Number(2);
  }

  void Run(benchmark::State& state, int objects) {
    for (auto _ : state) {
      screen.RefreshContent();
      gui.refreshAll = false;
    }
    state.SetItemsProcessed(state.iterations() * objects);
  }
};

void BM_FullContentRefresh(benchmark::State& state) {
  SampleRefresh refresh;
  if (!refresh.loaded) {
    state.SkipWithError("no sample scenario");
    return;
  }
  for (int i = 0; i < kObjects; ++i) refresh.root->AddChild(MakeObject(refresh.screen, i));
  refresh.Run(state, kObjects);
}
BENCHMARK(BM_FullContentRefresh)->Unit(benchmark::kMicrosecond);

// The game frame with the department of the argument open (its screen in "DEPTHOST", its first page
// in that screen's "PAGEHOST"): one forced refresh of the frame's tree, list boxes first, as a full
// refresh of the GUI manager's frame runs it.
void BM_GameFrameRefresh(benchmark::State& state) {
  const ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  ScreenHarness h;
  h.screens.folder = std::string(VT_SOURCE_CONTENT_DIR) + "/HAPS/";
  CHap* frame = OpenHap(h.screens, "GAM_ROOT", BindingValue::Number(0), h.gui.menuScreenParent,
                        BindingValue::Number(kKeepRootValue), 0);
  if (frame == nullptr) {
    state.SkipWithError("no game frame");
    return;
  }
  h.gui.gameRoot = frame->root;
  h.ui.OpenDepartment(static_cast<int>(state.range(0)), 0, 0);
  for (auto _ : state) {
    h.gui.RefreshHap(frame->root, true, false);
    h.gui.refreshAll = false;
  }
}
BENCHMARK(BM_GameFrameRefresh)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

// The selection, region and theatre panels: one text per display id 1,891..2,510 that has a case,
// bound to the local region, the selected hex and a small number.
void BM_SelectionAndRegionPanelRefresh(benchmark::State& state) {
  SampleRefresh refresh;
  if (!refresh.loaded) {
    state.SkipWithError("no sample scenario");
    return;
  }
  int objects = 0;
  for (int32_t id = 1891; id <= kLastDisplayId; ++id) {
    if (FindDisplayCase(id) == nullptr) continue;
    Cobjects* object = CreateGuiObject(gui_type::kString).release();
    object->owner.hap = &refresh.screen;
    object->rect = {0, objects, 100, objects + 10};
    object->udef = id % 4;
    object->data = id;
    static_cast<Cobstring*>(object)->text.length = 40;
    refresh.root->AddChild(object);
    ++objects;
  }
  refresh.Run(state, objects);
}
BENCHMARK(BM_SelectionAndRegionPanelRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
