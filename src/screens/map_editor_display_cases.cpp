#include "screens/map_editor_display_cases.h"

#include "gui/gui_manager.h"
#include "mapview/map_editor_brush.h"
#include "screens/display_call.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"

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

constexpr CaseEntry kMapEditorCases[] = {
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
};

}  // namespace

std::span<const CaseEntry> MapEditorDisplayCases() { return kMapEditorCases; }
