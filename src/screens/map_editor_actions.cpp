#include "screens/map_editor_actions.h"

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "mapview/map_editor_brush.h"
#include "screens/game_interface.h"
#include "screens/option_action_bodies.h"

namespace {

constexpr uint32_t kShowResourcesBit = 0x80;  // flag word 1: "ovshowresources:"
// The entry of the byte switch (66) that chooses the theatre area over the theatre.
constexpr int32_t kTheatreAreaEntry = 1;

bool Checked(const ActionContext& c) { return Cobjects::IsChecked(&c.object); }
uint32_t& BrushFlags(ActionContext& c) { return c.ui.Gui().mapEditor.flags; }

// The bits follow the check box, or its opposite.
template <uint32_t Bits>
void CheckBrush(ActionContext& c) {
  AssignBits(BrushFlags(c), Bits, Checked(c));
}
template <uint32_t Bits>
void UncheckBrush(ActionContext& c) {
  AssignBits(BrushFlags(c), Bits, !Checked(c));
}

// 66: which of the two theatre bytes the brush writes.
void TheatreByteSwitch(ActionContext& c) {
  AssignBits(BrushFlags(c), c.boundNumber == kTheatreAreaEntry ? brush_bits::kTheatreArea : brush_bits::kTheatre,
             Checked(c));
}

// 78: the side field, with the resource overlay shown while the brush steps it.
void SideFieldSwitch(ActionContext& c) {
  AssignBits(BrushFlags(c), brush_bits::kSideField, Checked(c));
  AssignBits(Options().flagWords[1], kShowResourcesBit, Checked(c));
}

constexpr BodyEntry kBodies[] = {
    {64, CheckBrush<brush_bits::kFloodFill>},        {66, TheatreByteSwitch},
    {72, UncheckBrush<brush_bits::kSideAtLeastOne>}, {73, CheckBrush<brush_bits::kSideUp>},
    {74, UncheckBrush<brush_bits::kSideUp>},         {75, CheckBrush<brush_bits::kPaintTerrain>},
    {76, CheckBrush<brush_bits::kSixNeighbours>},    {78, SideFieldSwitch},
    {80, CheckBrush<brush_bits::kEditing>},          {84, CheckBrush<brush_bits::kOwnerBytes>},
};

}  // namespace

std::span<const BodyEntry> MapEditorActions() { return kBodies; }
