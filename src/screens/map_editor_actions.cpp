#include "screens/map_editor_actions.h"

#include "data/game_options.h"
#include "gui/editor_backup.h"
#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/hex_special_units.h"
#include "gui/program_requests.h"
#include "mapview/map_editor_brush.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "screens/game_interface.h"
#include "screens/option_action_bodies.h"
#include "sim/game_files.h"
#include "world/world.h"

namespace {

constexpr uint32_t kShowResourcesBit = 0x80;  // flag word 1: "ovshowresources:"
constexpr char kReloadBackup[] = "BACKUPS\\AUTOBACKUPL";
// The entry of the byte switch (66) that chooses the theatre area over the theatre.
constexpr int32_t kTheatreAreaEntry = 1;

uint32_t& BrushFlags(ActionContext& c) { return c.ui.Gui().mapEditor.flags; }

// A check box's bits follow the box. An object without a check state of its own (a hot key, a
// button) switches them over: following its state, which never turns on, they could only go off.
template <uint32_t Bits, bool Inverted = false>
void SwitchBrush(ActionContext& c) {
  const bool on =
      (c.object.flags & object_flags::kClickable) ? c.Checked() != Inverted : (BrushFlags(c) & Bits) != Bits;
  AssignBits(BrushFlags(c), Bits, on);
}

// 35: the map and its structures are written under the map's name, the hexes' structures set right
// first.
void SaveMap(ActionContext& c) {
  if (c.ui.Gui().mode != CGuiManager::kModeMapEditor) return;
  UpdateHexSpecialUnits(c.world, CGuiManager::kModeMapEditor);
  const ResultCode result = SaveEditorMap(c.world);
  if (result < 0)
    DebugTrace("the map \"%s\" could not be saved (%08X)\n", c.world.mapInfo.MapName().c_str(),
               static_cast<uint32_t>(result));
}

// 36: the editor ends, keeping a backup of the map.
void LeaveEditor(ActionContext& c) { QuitEditorWithBackup(c.ui.Gui()); }

// 37: the map as it stands is kept as a backup (unless backups are off), then the editor starts
// over from its scenario as last written.
void ReloadMap(ActionContext& c) {
  CGuiManager& gui = c.ui.Gui();
  if (gui.mode != CGuiManager::kModeMapEditor) return;
  if (!App().Flag(settings_bits::kMapeditNoAutoBackup)) WriteEditorBackup(gui, kReloadBackup);
  InstalledProgramRequests().ReloadEditorMap();
}

// 38: the timed backup goes under the name of the map as it is called now.
void NameAutoSave(ActionContext& c) { c.ui.Gui().autoSaveName = EditorAutoSaveName(c.world); }

// 90: the hexes' structures and decorations set right, as a save does first.
void FixHexStructures(ActionContext& c) {
  if (c.ui.Gui().mode == CGuiManager::kModeMapEditor) UpdateHexSpecialUnits(c.world, CGuiManager::kModeMapEditor);
}

// 66: which of the two theatre bytes the brush writes.
void TheatreByteSwitch(ActionContext& c) {
  AssignBits(BrushFlags(c), c.boundNumber == kTheatreAreaEntry ? brush_bits::kTheatreArea : brush_bits::kTheatre,
             c.Checked());
}

// 78: the side field, with the resource overlay shown while the brush steps it.
void SideFieldSwitch(ActionContext& c) {
  AssignBits(BrushFlags(c), brush_bits::kSideField, c.Checked());
  AssignBits(Options().flagWords[1], kShowResourcesBit, c.Checked());
}

constexpr BodyEntry kBodies[] = {
    {35, SaveMap},
    {36, LeaveEditor},
    {37, ReloadMap},
    {38, NameAutoSave},
    {64, SwitchBrush<brush_bits::kFloodFill>},
    {66, TheatreByteSwitch},
    {72, SwitchBrush<brush_bits::kSideAtLeastOne, true>},
    {73, SwitchBrush<brush_bits::kSideUp>},
    {74, SwitchBrush<brush_bits::kSideUp, true>},
    {75, SwitchBrush<brush_bits::kPaintTerrain>},
    {76, SwitchBrush<brush_bits::kSixNeighbours>},
    {78, SideFieldSwitch},
    {80, SwitchBrush<brush_bits::kEditing>},
    {84, SwitchBrush<brush_bits::kOwnerBytes>},
    {90, FixHexStructures},
};

}  // namespace

std::span<const BodyEntry> MapEditorActions() { return kBodies; }
