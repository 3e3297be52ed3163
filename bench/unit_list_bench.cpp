// The unit lists of a stack, on the sample world "Marrowsea" with 200 of the player's units on one
// hex: "HexUnitList" fills the hex's list (the map panels' display, a template row per unit, each
// labelled and sorted), "UnitPopupList" the unit popup's list of the same units gathered by a click
// (its all row and its size included). "RegionUnitList" fills the unit list of the region's 2,000
// units gathered as the group (the unit department's list, no hex). Reported in milliseconds per
// fill.
#include <benchmark/benchmark.h>

#include <optional>
#include <thread>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "shell_support/unit_stack.h"
#include "world/world.h"

namespace {

constexpr int kUnits = 200;
constexpr int kRegionUnits = 2000;

void Screens(ScreenHarness& h) {
  WriteUnitPopupScreens(h);
  h.Write({.name = "T_HEX",
           .objects = {{.name = "LIST", .userText = "T_UNITROW", .type = gui_type::kListBox, .flags = 0x200051}}});
}

void BM_HexUnitList(benchmark::State& state) {
  ScreenHarness h;
  Screens(h);
  StackOwnUnits(h, kUnits);
  const uint32_t cell = *h.world.map.CellIndexOf(h.ui.SelectedHex());
  h.Open("T_HEX");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_HEX", "LIST"));
  list.filterMask = 0x1;
  h.ui.boundRegion = -1;
  for (auto _ : state) h.ui.FillUnitList(list, cell, false, false);
  if (list.RowCount() != kUnits) state.SkipWithError("the hex's list does not hold its units");
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_HexUnitList)->Unit(benchmark::kMillisecond);

void BM_UnitPopupList(benchmark::State& state) {
  ScreenHarness h;
  Screens(h);
  StackOwnUnits(h, kUnits);
  h.ui.SelectUnitsAtCursor(-1, 300, 200);
  CHap* popup = h.Find("POPUPMENUMAPU");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("POPUPMENUMAPU", "LB1"));
  for (auto _ : state) popup->RefreshContent();
  if (list.RowCount() != kUnits + 1) state.SkipWithError("the popup does not list the stack");
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_UnitPopupList)->Unit(benchmark::kMillisecond);

void BM_RegionUnitList(benchmark::State& state) {
  ScreenHarness h;
  Screens(h);
  const std::vector<uint32_t> ids = StackOwnUnits(h, kRegionUnits);
  h.ui.SelectUnitRows(ids);
  h.Open("T_HEX");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_HEX", "LIST"));
  list.filterMask = 0x1;
  h.ui.boundRegion = -1;
  for (auto _ : state) h.ui.FillUnitList(list, std::nullopt, false, false);
  if (list.RowCount() < kRegionUnits) state.SkipWithError("the list does not hold the region's units");
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_RegionUnitList)->Unit(benchmark::kMillisecond);

}  // namespace
