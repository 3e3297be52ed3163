#include "screens/map_editor_selection_bodies.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "gui/gui_manager.h"
#include "mapview/map_editor_brush.h"
#include "mapview/map_view.h"
#include "screens/game_interface.h"
#include "screens/screen_map_view.h"
#include "screens/selection_change.h"
#include "world/hex_cell.h"
#include "world/world.h"

namespace {

using namespace changed_value;

constexpr uint8_t kTheatreAreaBits = 0x3F;  // cell byte 14
constexpr uint8_t kTheatreBits = 0x1F;      // cell byte 15
constexpr double kLargestHexValue = DecodeHexValue(0xFFFF);

MapEditorSettings& Editor(ActionContext& c) { return c.ui.Gui().mapEditor; }

// The editor writes cells in place because no game runs in it; in a game the same writes would
// change one machine's map outside the commands, so there they do nothing.
bool Editing(const ActionContext& c) { return c.ui.Gui().mode == CGuiManager::kModeMapEditor; }

HexCell* SelectedCell(ActionContext& c) { return Editing(c) ? c.ui.selectedHexCell : nullptr; }

uint8_t LowByte(int32_t number) { return static_cast<uint8_t>(number); }

// The lists' rows count from 1; a list left without a row (value 0) keeps the brush as it was
// rather than painting terrain -1 (the last, unnamed type).
std::optional<int32_t> PickedRow(const ActionContext& c) {
  const int32_t row = RowValue(c).NumberOr(0);
  return row > 0 ? std::optional<int32_t>(row) : std::nullopt;
}

// 70: the terrain the brush paints, and the one the editor shows as chosen.
void BrushTerrain(ActionContext& c) {
  const std::optional<int32_t> row = PickedRow(c);
  if (!row) return;
  Editor(c).brushTerrain = Editor(c).terrainChoice = *row - 1;
}

// 71: the side list; its rows stand for the side fields and what the editor shows of them.
void SideField(ActionContext& c) {
  const std::optional<int32_t> row = PickedRow(c);
  if (!row) return;
  Editor(c).shownTerrain = *row;
  Editor(c).sideIndex = *row - 1;
}

// 23: the unit type placed; a placement under way takes the new type at once.
void UnitCode(ActionContext& c) {
  const int32_t code = RowValue(c).NumberOr(0);
  Editor(c).unitCode = code;
  int32_t& placing = c.ui.Gui().pointerModes.placementUnitType;
  if (placing != 0) placing = code;
}

// 25: the unit picked in the list of the selected hex's units, for the remove-unit action.
void PickedUnit(ActionContext& c) { Editor(c).pickedUnit = RowValue(c).As<CUnitList>(); }

// 26: the hovered hex's place name; an empty text clears it.
void PlaceName(ActionContext& c) {
  if (!Editing(c) || c.ui.hoveredHexCell == nullptr) return;
  if (const std::optional<uint32_t> cell = c.world.map.IndexOfCell(c.ui.hoveredHexCell))
    c.world.SetHexPlaceName(*cell, Text(c).c_str());
}

// 65: the theatre area (byte 14) with bound number 1, else the theatre (byte 15); the brush writes
// what the cell now holds.
void TheatreByte(ActionContext& c) {
  HexCell* cell = SelectedCell(c);
  if (cell == nullptr) return;
  const uint8_t number = LowByte(Number(c));
  if (c.boundNumber == 1) {
    cell->theatreArea = static_cast<uint8_t>((cell->theatreArea & ~kTheatreAreaBits) | (number & kTheatreAreaBits));
    Editor(c).byte14Value = cell->theatreArea;
  } else {
    cell->theatre = static_cast<uint8_t>((cell->theatre & ~kTheatreBits) | (number & kTheatreBits));
    Editor(c).byte15Value = cell->theatre & kTheatreBits;
  }
}

// 131, 132, 133: the owner (byte 0), byte 6 and the second region (byte 1) take the number's low
// byte, and the brush writes what the cell now holds.
template <void (HexCell::*Store)(uint8_t), uint8_t (HexCell::*Load)() const, uint32_t MapEditorSettings::*Copy>
void CellByte(ActionContext& c) {
  HexCell* cell = SelectedCell(c);
  if (cell == nullptr) return;
  (cell->*Store)(LowByte(Number(c)));
  Editor(c).*Copy = (cell->*Load)();
}

// 114: the hovered hex's resource amount from the slide bar, packed into the low half of its value
// entry. No game runs in the editor, so no region's resource sums follow the change; an amount
// below 0 is 0 and one beyond the largest code takes that code.
void ResourceAmount(ActionContext& c) {
  if (!Editing(c) || c.ui.hoveredHexCell == nullptr) return;
  const std::optional<uint32_t> cell = c.world.map.IndexOfCell(c.ui.hoveredHexCell);
  uint32_t* entry = cell ? c.world.map.ValueEntry(*cell) : nullptr;
  if (entry == nullptr) return;
  const double amount = std::clamp(std::round(static_cast<double>(ScaledValue(c))), 0.0, kLargestHexValue);
  *entry = (*entry & 0xFFFF0000u) | EncodeHexValue(static_cast<uint32_t>(amount));
}

// 258: the zoom slide bar, steeper towards its far end.
void ZoomSlider(ActionContext& c) {
  CMapView& view = MapViewOf(c.screen);
  const float s = ScaledValue(c);
  view.SetZoom(s * s * s * s + view.minimumZoom, true);
}

constexpr BodyEntry kMapEditorSelectionBodies[] = {
    {23, UnitCode},
    {25, PickedUnit},
    {26, PlaceName},
    {65, TheatreByte},
    {70, BrushTerrain},
    {71, SideField},
    {114, ResourceAmount},
    {131, CellByte<&HexCell::StoreOwner, &HexCell::LoadOwner, &MapEditorSettings::ownerValue>},
    {132, CellByte<&HexCell::StoreOccupancy, &HexCell::LoadOccupancy, &MapEditorSettings::byte6Value>},
    {133, CellByte<&HexCell::StoreSecondRegion, &HexCell::LoadSecondRegion, &MapEditorSettings::secondValue>},
    {258, ZoomSlider},
};

}  // namespace

std::span<const BodyEntry> MapEditorSelectionBodies() { return kMapEditorSelectionBodies; }
