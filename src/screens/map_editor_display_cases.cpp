#include "screens/map_editor_display_cases.h"

#include <algorithm>
#include <optional>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "mapview/map_editor_brush.h"
#include "screens/binding_sources.h"
#include "screens/display_call.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

uint32_t BrushFlags(const DisplayCall& call) { return call.context.ui.Gui().mapEditor.flags; }

template <uint32_t Bits, bool Inverted = false>
void BrushSwitch(DisplayCall& call) {
  call.checked = ((BrushFlags(call) & Bits) == Bits) != Inverted;
}

// 66: the theatre area's byte for the bound value 1, else the theatre's.
void TheatreByteSwitch(DisplayCall& call) {
  const uint32_t bit = BoundNumber(call) == 1 ? brush_bits::kTheatreArea : brush_bits::kTheatre;
  call.checked = (BrushFlags(call) & bit) != 0;
}

// The live structures of a cell's chain that are not held back, a row each with the type's name
// ("--" for a type without one) and the unit as its value; `visit` sees each one listed.
template <typename Visit>
void ListHexStructures(Coblistbox& list, CWorld& world, uint32_t cell, Visit&& visit) {
  list.SaveSelection();
  list.Clear(true);
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || !unit.IsStructure() || unit.IsHeldBack()) return true;
    const char* name = unit.type != nullptr && !unit.type->name.empty() ? unit.type->name.c_str() : "--";
    list.AddTextRowCopy(name, BindingValue::Reference(&unit), 0, 0, false, false);
    visit(unit);
    return true;
  });
  list.RestoreSelection(false);
}

std::optional<uint32_t> CellOf(const CWorld& world, const HexCell* cell) {
  return cell != nullptr ? world.map.IndexOfCell(cell) : std::nullopt;
}

// 24: the structures on the hex under the map pointer.
void HoveredHexUnits(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell = CellOf(world, call.context.ui.hoveredHexCell);
  if (!cell) {
    if (list->RowCount() != 0) list->Clear(false);
    return;
  }
  ListHexStructures(*list, world, *cell, [](const CUnitList&) {});
}

// 25: the structures on the selected hex; each placed kind keeps the type standing there (a kind
// beyond the centre counts as the centre). After the picked unit was taken off the hex, the list
// moves on to the next row, and that row's unit is the one picked.
void SelectedHexUnits(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  CWorld& world = call.context.world;
  MapEditorSettings& editor = ui.Gui().mapEditor;
  editor.placedTypes.fill(0);
  const std::optional<uint32_t> cell = ui.SelectedHex() != 0 ? CellOf(world, ui.selectedHexCell) : std::nullopt;
  if (!cell) {
    // Emptied once: the emptying tells the owner, whose answer asks for another refresh.
    if (list->RowCount() != 0) list->Clear(false);
    return;
  }
  const bool pickNext = (editor.flags & brush_bits::kPickNextRow) != 0;
  if (pickNext) {
    list->SelectNextRow();
    editor.flags &= ~brush_bits::kPickNextRow;
  }
  ListHexStructures(*list, world, *cell, [&](const CUnitList& unit) {
    const size_t kind = std::min<size_t>(unit.rec.positionByte, editor.placedTypes.size() - 1);
    editor.placedTypes[kind] = unit.rec.typeNumber;
  });
  if (pickNext) editor.pickedUnit = list->GetSelectedData().As<CUnitList>();
}

constexpr CaseEntry kMapEditorCases[] = {
    {24, HoveredHexUnits},
    {25, SelectedHexUnits},
    {64, BrushSwitch<brush_bits::kFloodFill>},
    {66, TheatreByteSwitch},
    {72, BrushSwitch<brush_bits::kSideAtLeastOne, true>},
    {73, BrushSwitch<brush_bits::kSideUp>},
    {74, BrushSwitch<brush_bits::kSideUp, true>},
    {75, BrushSwitch<brush_bits::kPaintTerrain>},
    {76, BrushSwitch<brush_bits::kSixNeighbours>},
    {78, BrushSwitch<brush_bits::kSideField>},
    {80, BrushSwitch<brush_bits::kEditing>},
    {84, BrushSwitch<brush_bits::kOwnerBytes>},
    {2161, BrushSwitch<brush_bits::kClearLayers>},
    {2162, BrushSwitch<brush_bits::kRemoveUnits>},
};

}  // namespace

std::span<const CaseEntry> MapEditorDisplayCases() { return kMapEditorCases; }
