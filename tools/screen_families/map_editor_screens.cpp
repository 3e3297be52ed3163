// The map editor's title bar "TITLEBAR" and side panel "ME_MAIN".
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
  s.List(panel, "Terrains", At(12, 160, 176, 170), display::kTerrainList, action::kBrushTerrain);
  s.Text(panel, "UnitsCaption", At(12, 340, 176, 16), style::kSmallText, "Units to place");
  s.List(panel, "UnitTypes", At(12, 358, 176, 80), 0, 0);
  ButtonColumn(s, panel, 20, 450, 160, 12,
               {{"ClearHex", "Clear hex", action::kClearHex, 0, "Take everything off the selected hex"},
                {"SaveMap", "Save map", action::kSaveMap, 0, "Write the map and its units"},
                {"Leave", "Leave editor", action::kQuitEditor, 0, "Leave the editor, keeping a backup"}});
  s.Picture(panel, "Busy", At(92, 712, 16, 16), bitmap::kSpinner, style::kPicture, 0x800000 | built_flags::kInert);
  MinimapHost(s, panel, At(12, 584, 176, 112));
}
