#include "screens/map_editor_hex_actions.h"

#include <algorithm>
#include <optional>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "mapview/map_editor_brush.h"
#include "screens/find_unit_at_hex.h"
#include "screens/game_interface.h"
#include "units/hex_links.h"
#include "world/cell_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr uint32_t kResourceAmountBits = 0xFFFF;  // a cell's value entry: its packed resource amount
constexpr int kLastPlacedKind = 6;                // sides 0..5, 6 the centre
constexpr uint8_t kLayerFlagBits = 0x33;          // the two layers' flags in the confirmed flag byte
constexpr uint8_t kLayerValues = 16;              // a layer-0 value steps round 0..15
constexpr uint32_t kRegionIdsPerKey = 100;        // an unset map's owner: id = key x 100 + owner

bool Editing(const ActionContext& c) { return c.ui.Gui().mode == CGuiManager::kModeMapEditor; }

// The selected hex's cell, in the editor, when the hex and its cell are both set.
std::optional<uint32_t> SelectedCell(const ActionContext& c) {
  if (!Editing(c) || c.ui.SelectedHex() == 0 || c.ui.selectedHexCell == nullptr) return std::nullopt;
  return c.world.map.IndexOfCell(c.ui.selectedHexCell);
}

uint8_t PlacedKind(int32_t number) { return static_cast<uint8_t>(std::clamp(number, 0, kLastPlacedKind)); }

bool OnCell(CWorld& world, uint32_t cell, const CUnitList& wanted) {
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    found = &unit == &wanted;
    return !found;
  });
  return found;
}

// 28: the selected hex is cleared: its links, its place name, its resource amount and every unit on
// it. No region's resource sums follow: no game runs in the editor.
void ClearSelectedHex(ActionContext& c) {
  const std::optional<uint32_t> cell = SelectedCell(c);
  if (!cell) return;
  CWorld& world = c.world;
  ClearHexLink(world, *cell, 0);
  ClearHexLink(world, *cell, 1);
  world.SetHexPlaceName(*cell, "");
  if (uint32_t* entry = world.map.ValueEntry(*cell)) *entry &= ~kResourceAmountBits;
  RemoveUnitsOfCell(world, *cell);
  c.ui.Gui().mapView.mapDirty = true;
}

// 30: the unit picked in the hex's list leaves the map; the list then picks its next row. A picked
// unit that no longer stands on the selected hex is left alone.
void RemovePickedUnit(ActionContext& c) {
  MapEditorSettings& editor = c.ui.Gui().mapEditor;
  const std::optional<uint32_t> cell = SelectedCell(c);
  CUnitList* unit = editor.pickedUnit;
  if (!cell || unit == nullptr || !OnCell(c.world, *cell, *unit)) return;
  SetUnitFlags(unit->rec.flags, unit_flags::kDead);
  c.world.RemoveUnitFromHex(*cell, *unit);
  editor.pickedUnit = nullptr;
  editor.flags |= brush_bits::kPickNextRow;
  c.ui.Gui().mapView.mapDirty = true;
}

// 57: one unit of the editor's type on the selected hex, standing at the placed kind obUdef, unless
// a unit of that kind already stands there.
void PlaceUnit(ActionContext& c) {
  const std::optional<uint32_t> cell = SelectedCell(c);
  const int32_t type = c.ui.Gui().mapEditor.unitCode;
  if (!cell || type == 0) return;
  const uint8_t kind = PlacedKind(c.object.udef);
  if (FindStructureOnHex(c.world, *cell, kind) != nullptr) return;
  PlaceEditorUnit(c.world, type, CellPosition(c.world.map, *cell), *cell, kind);
  c.ui.Gui().mapView.mapDirty = true;
}

// 85: link layer obUdef (0 or 1) of the selected hex is cleared.
void ClearLayer(ActionContext& c) {
  const std::optional<uint32_t> cell = SelectedCell(c);
  const int32_t layer = c.object.udef;
  if (!cell || (layer != 0 && layer != 1)) return;
  ClearHexLink(c.world, *cell, layer);
  c.ui.Gui().mapView.mapDirty = true;
}

// 88: the placed kind obUdef (limited to 0..6) is the one the screens show; the unit standing at it
// on the selected hex, when there is one, is the selected placed unit.
void PickPlacedKind(ActionContext& c) {
  if (c.ui.SelectedHex() == 0 || c.ui.selectedHexCell == nullptr) return;
  const uint8_t kind = PlacedKind(c.object.udef);
  const std::optional<uint32_t> cell = c.world.map.IndexOfCell(c.ui.selectedHexCell);
  if (cell && FindStructureOnHex(c.world, *cell, kind) != nullptr) FindUnitAtHex(c.ui, c.world, kind);
  c.ui.selectedPlacedKind = kind;
}

// 689: the layer-0 value of the selected hex one up (bound number not 0) or down, round 0..15, on a
// hex whose layers carry no flag.
void StepLayerValue(ActionContext& c) {
  const std::optional<uint32_t> cell = SelectedCell(c);
  if (!cell) return;
  HexCell& hex = *c.world.map.Cell(*cell);
  if ((hex.confirmedLinkFlags & kLayerFlagBits) != 0) return;
  const int step = c.boundNumber != 0 ? 1 : kLayerValues - 1;
  hex.linkSlots[0] = static_cast<uint8_t>((hex.linkSlots[0] + step) % kLayerValues);
  c.ui.Gui().mapView.mapDirty = true;
  c.ui.Gui().mapEditor.layerValue = hex.linkSlots[0];
}

// 61: a map read as its file holds it names each hex's region by two bytes, the id's hundreds
// (occupancy byte) and the rest (owner byte); every such hex takes its region's home theatre. With
// two records of one id the later one's wins.
void TheatresFromRegions(ActionContext& c) {
  if (!Editing(c)) return;
  CWorld& world = c.world;
  for (uint32_t index = 0; index < world.map.CellCount(); ++index) {
    HexCell& cell = *world.map.Cell(index);
    if (cell.owner == 0 || cell.occupancy == 0) continue;
    for (const std::unique_ptr<CRegion>& region : world.regionTable) {
      if (region == nullptr || region->theatreHome == 0) continue;
      if (region->regionId / kRegionIdsPerKey == cell.occupancy && region->regionId % kRegionIdsPerKey == cell.owner)
        cell.theatre = region->theatreHome;
    }
  }
  c.ui.Gui().mapView.mapDirty = true;
}

constexpr BodyEntry kBodies[] = {
    {28, ClearSelectedHex}, {30, RemovePickedUnit}, {57, PlaceUnit},       {61, TheatresFromRegions},
    {85, ClearLayer},       {88, PickPlacedKind},   {689, StepLayerValue},
};

}  // namespace

std::span<const BodyEntry> MapEditorHexActions() { return kBodies; }
