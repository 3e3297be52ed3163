// The map editor's title bar "TITLEBAR" and side panel "ME_MAIN".
#include <iterator>
#include <string>

#include "gui/object_placement.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

void MapEditorScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  // The title bar stays in the middle of the window's top edge, the side panel at its right edge.
  ScreenBuilder& bar = built.emplace_back(list, "TITLEBAR", At(0, 0, kScreenWidth, 28), style::kTitleBar);
  Cobjects& strip = bar.root();
  strip.data = placement_id::kEdgeMiddle;
  strip.udef = 1;
  bar.Text(strip, "Caption", At(10, 5, 400, 18), style::kText, "Vantrell Kelvane");
  bar.Text(strip, "FrameRate", At(620, 7, 300, 16), style::kSmallText, "", kJustRight);
  bar.Button(strip, "Menu", At(930, 2, 64, 24), "Menu", action::kQuitPopup, 0, "The game menu");
  bar.Picture(strip, "Close", At(1002, 6, 16, 16), bitmap::kClose, style::kIconButton, built_flags::kPictureButton)
      .action = action::kQuitByMode;

  // The brush's switches, the terrain it paints (a right click on the map picks the terrain under
  // the pointer too), then the units to place, the map's buttons and the minimap.
  ScreenBuilder& s = built.emplace_back(list, "ME_MAIN", At(824, 28, 200, 740), style::kPanel);
  Cobjects& panel = s.root();
  panel.data = placement_id::kCorner;
  panel.udef = 1;
  s.Text(panel, "Heading", At(0, 10, 200, 24), style::kHeading, "Map editor", kJustCentre);
  s.Text(panel, "BrushCaption", At(12, 40, 176, 16), style::kSmallText, "Brush");
  // Each box shows the brush bit it sets (its display id is its action's), also when a hot key set it.
  s.CheckBox(panel, "EditMap", 12, 58, 150, "Edit the map", action::kEditMap, action::kEditMap);
  s.CheckBox(panel, "Paint", 12, 78, 150, "Paint terrain", action::kPaintTerrain, action::kPaintTerrain);
  s.CheckBox(panel, "Neighbours", 12, 98, 150, "Six neighbours too", action::kSixNeighbours, action::kSixNeighbours);
  s.CheckBox(panel, "FloodFill", 12, 118, 150, "Flood fill", action::kFloodFill, action::kFloodFill);
  s.Text(panel, "TerrainCaption", At(12, 142, 176, 16), style::kSmallText, "Terrain");
  s.List(panel, "Terrains", At(12, 160, 176, 110), display::kTerrainList, action::kBrushTerrain);
  s.Text(panel, "UnitsCaption", At(12, 276, 176, 16), style::kSmallText, "Units to place");
  s.List(panel, "UnitTypes", At(12, 292, 176, 72), display::kEditorUnitTypes, action::kEditorUnitType);
  s.Text(panel, "HexUnitsCaption", At(12, 368, 176, 16), style::kSmallText, "On the selected hex");
  s.List(panel, "HexUnits", At(12, 384, 176, 48), display::kSelectedHexUnits, action::kPickHexUnit);
  // The placed kinds a unit of the chosen type may take on the selected hex: sides 1 to 6 (kinds 0
  // to 5) and the centre (kind 6); a kind already taken places nothing.
  s.Text(panel, "PlaceCaption", At(12, 438, 60, 18), style::kSmallText, "Place at");
  constexpr int32_t kKinds = 7, kKindWidth = 16, kKindGap = 2;
  static const char* const kKindNames[kKinds] = {"1", "2", "3", "4", "5", "6", "C"};
  for (int32_t kind = 0; kind < kKinds; ++kind) {
    const std::string name = "PlaceKind" + std::to_string(kind);
    s.Button(panel, name.c_str(), At(66 + kind * (kKindWidth + kKindGap), 436, kKindWidth, 20), kKindNames[kind],
             action::kPlaceEditorUnit, kind,
             kind == kKinds - 1 ? "Place the chosen unit at the hex's centre" : "Place the chosen unit on this side");
  }
  // Two columns of buttons for the selected hex and the map.
  constexpr int32_t kCentre = 6;
  const ButtonEntry buttons[] = {
      {"RemoveUnit", "Remove unit", action::kRemovePickedUnit, 0, "Take the unit picked above off the hex"},
      {"ClearHex", "Clear hex", action::kClearHex, 0, "Take everything off the selected hex"},
      {"PickCentre", "Pick centre", action::kPickPlacedKind, kCentre, "Select what stands at the hex's centre"},
      {"Theatres", "Theatres", action::kTheatresFromRegions, 0, "Give each hex its region's home theatre"},
      {"ClearLayer1", "Unlink 1", action::kClearHexLayer, 0, "Clear the hex's first links"},
      {"ClearLayer2", "Unlink 2", action::kClearHexLayer, 1, "Clear the hex's second links"},
      {"ValueUp", "Value +", action::kStepLayerValue, 1, "The hex's first link value one up"},
      {"ValueDown", "Value -", action::kStepLayerValue, 0, "The hex's first link value one down"},
      {"FixSites", "Fix sites", action::kFixHexStructures, 0, "Set the hexes' structures right"},
      {"NameBackup", "Autosave", action::kNameAutoSave, 0, "Name the timed backup after the map"},
      {"SaveMap", "Save map", action::kSaveMap, 0, "Write the map and its units"},
      {"Reload", "Reload", action::kReloadMap, 0, "Keep a backup, then start again from the saved map"},
      {"Leave", "Leave", action::kQuitEditor, 0, "Leave the editor, keeping a backup"},
  };
  constexpr int32_t kTop = 462, kColumnWidth = 86, kRowHeight = 22, kGap = 3;
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const ButtonEntry& b = buttons[i];
    const auto column = static_cast<int32_t>(i % 2), row = static_cast<int32_t>(i / 2);
    s.Button(panel, b.name,
             At(12 + column * (kColumnWidth + kGap), kTop + row * (kRowHeight + kGap), kColumnWidth, kRowHeight),
             b.text, b.action, b.value, b.toolTip);
  }
  s.Picture(panel, "Busy", At(172, 14, 16, 16), bitmap::kSpinner, style::kPicture, 0x800000 | built_flags::kInert);
  MinimapHost(s, panel, At(12, 642, 176, 94));
}
