/*
 * Turns a click or drag step in the map editor into changes of the world: terrain, owner and side
 * data, units and links. MapEditorClick resolves the packed hex to a cell index once, then either
 * floods an area and stops, or acts by the brush mode and goes on to the clearing and removing
 * actions. Single clicks and the flood fill share ApplyBrushToHex for everything but terrain, and
 * NeighbourCell for stepping over the grid. The settings carry state between clicks: a half-drawn
 * line and the one-shot fill bit.
 */
#include "mapview/map_editor_brush.h"

#include <vector>

#include "gui/editor_backup.h"
#include "gui/gui_manager.h"
#include "units/deploy_new_units.h"
#include "units/hex_link_lines.h"
#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "world/hex_map.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// Keeps the low five bits, so the code lies in 0..31; a brushTerrain of 33 paints 1.
uint8_t BrushTerrainCode(const MapEditorSettings& settings) { return static_cast<uint8_t>(settings.brushTerrain & 31); }

// The side field n of a side word stepped by the brush bits.
uint32_t SteppedSideEntry(uint32_t entry, const MapEditorSettings& settings) {
  // The index is cut to 0..7, so the two-bit fields fill bits 16 to 31 and the shift stays below
  // 32; index 3 gives bits 22 and 23.
  const int shift = 16 + 2 * (settings.sideIndex & 7);
  const uint32_t field = entry >> shift & 3;
  uint32_t stepped = 0;
  // kSideAtLeastOne wins over kSideUp when both are set. Each branch clamps instead of wrapping,
  // so the result fits two bits and cannot spill into the next field.
  if (settings.flags & brush_bits::kSideAtLeastOne) {
    stepped = field < 1 ? 1 : field;
  } else if (settings.flags & brush_bits::kSideUp) {
    stepped = field < 3 ? field + 1 : 3;
  } else {
    stepped = field > 0 ? field - 1 : 0;
  }
  return (entry & ~(3u << shift)) | stepped << shift;
}

// The line tools: the first click starts a line at the hex, its end following the selected hex
// while it is drawn; the second click ends it at its hex and lays the link kind of the tool's code
// along it, at once.
void ClickLineTool(CWorld& world, MapEditorSettings& settings, uint32_t hex) {
  if (settings.lineToolPending == 0) {
    settings.lineToolPending = 1;
    BeginHexLine(settings.line, hex);
    return;
  }
  // The link kind is read here, not at the first click, so the tool chosen at the second click
  // decides what is laid.
  FinishHexLine(world, settings.line, hex, settings.unitCode, 0, true);
  settings.lineToolPending = 0;
}

// The cell must be on the map, since its pointer is used unchecked; callers pass indices that
// BrushCell, NeighbourCell or the fill's start check let through.
void PaintCell(HexMap& map, uint32_t cell, uint8_t terrain) { map.Cell(cell)->StoreTerrain(terrain); }

}  // namespace

void PlaceEditorUnit(CWorld& world, int typeNumber, uint32_t hex, uint32_t cell, uint8_t position) {
  const uint8_t owner = world.map.Cell(cell)->LoadOwner();
  int region = owner;
  // An unowned hex, or an owner without a player slot, falls back to the region of slot 0, and to
  // region 0 when that slot is empty too.
  if (owner == 0 || world.playerSlots[owner] == nullptr) {
    region = world.playerSlots[0] != nullptr ? world.playerSlots[0]->regionNumber : 0;
  }
  // Number 0 and numbers past the table leave the type null; the number then goes to
  // DeployNewUnits as given.
  const UnitType* type = typeNumber > 0 && static_cast<size_t>(typeNumber) < world.unitTypes.size()
                             ? &world.unitTypes[static_cast<size_t>(typeNumber)]
                             : nullptr;
  if (type != nullptr && (type->typeFlags & unit_type_flags::kStructure) != 0) {
    PlaceNewUnit(world, cell, true, world.DrawObjectId(), region, typeNumber, 1.0f, false, true, position);
  } else {
    DeployNewUnits(world, region, typeNumber, 1, hex);
  }
}

void RemoveUnitsOfCell(CWorld& world, uint32_t cell) {
  std::atomic<CUnitList*>* head = world.map.ChainHead(cell);
  if (head == nullptr) return;
  // The head is read afresh each round because removal should have unlinked it; if the same unit
  // is still first, the check below ends a loop that would otherwise repeat forever.
  while (CUnitList* unit = head->load(std::memory_order_acquire)) {
    SetUnitFlags(unit->rec.flags, unit_flags::kDead);
    world.RemoveUnitFromHex(cell, *unit);
    if (head->load(std::memory_order_acquire) == unit) return;  // not this chain's: leave it be
  }
}

std::optional<uint32_t> BrushCell(const HexMap& map, uint32_t hex) {
  if (hex == kNoPosition) return std::nullopt;
  const int column = HexColumn(hex);
  // Only the column is tested here; the row is left to CellIndexOf.
  if (!map.Wraps() && (column < 0 || column >= static_cast<int>(map.Width()))) return std::nullopt;
  return map.CellIndexOf(hex);
}

std::optional<uint32_t> NeighbourCell(const HexMap& map, uint32_t cell, int direction) {
  const int width = static_cast<int>(map.Width());
  const int height = static_cast<int>(map.Height());
  // Must come before the step tables are indexed by direction.
  if (cell >= map.CellCount() || direction < 0 || direction >= kDirectionCount) return std::nullopt;
  const int column = static_cast<int>(cell % map.Width());
  const int row = static_cast<int>(cell / map.Width());
  int nextColumn = column + kDirectionColumnStep[direction];
  // The row step depends on whether the starting column is odd or even, so the parity is taken
  // before the column moves.
  const int nextRow = row + kDirectionRowStep[column & 1][direction];
  if (nextRow < 0 || nextRow >= height) return std::nullopt;
  if (nextColumn < 0 || nextColumn >= width) {
    if (!map.Wraps()) return std::nullopt;
    // The width is added first because the remainder of a negative number is negative in C++; with
    // width 100, column -1 becomes 99 and column 100 becomes 0.
    nextColumn = (nextColumn + width) % width;
  }
  return static_cast<uint32_t>(nextRow * width + nextColumn);
}

void ApplyBrushToHex(CWorld& world, const MapEditorSettings& settings, uint32_t cell) {
  const uint32_t flags = settings.flags;
  if ((flags & brush_bits::kEditing) == 0 || (flags & brush_bits::kNoCellBrush) != 0) return;
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr) return;
  if (flags & brush_bits::kOwnerBytes) {
    const auto owner = static_cast<uint8_t>(settings.ownerValue);
    const auto second = static_cast<uint8_t>(settings.secondValue);
    world.map.StoreOwner(cell, owner);
    // The zero test is on the low byte: owner 5 with second value 0 stores 5 in both places.
    hex->StoreSecondRegion(second != 0 ? second : owner);
    hex->StoreOccupancy(static_cast<uint8_t>(settings.byte6Value));
  }
  if (flags & brush_bits::kTheatre) hex->theatre = static_cast<uint8_t>(settings.byte15Value);
  if (flags & brush_bits::kTheatreArea) hex->theatreArea = static_cast<uint8_t>(settings.byte14Value);
  if (flags & brush_bits::kSideField) {
    uint32_t* entry = world.map.ValueEntry(cell);
    // Stepping is not idempotent: a second call on the same cell moves the field again, so callers
    // must visit a cell once per click.
    if (entry != nullptr) *entry = SteppedSideEntry(*entry, settings);
  }
}

uint32_t FloodFillTerrain(CWorld& world, const MapEditorSettings& settings, uint32_t start) {
  HexMap& map = world.map;
  if (map.Cell(start) == nullptr) return 0;
  const uint8_t brush = BrushTerrainCode(settings);
  const bool paint = (settings.flags & brush_bits::kPaintTerrain) != 0;
  // A first-in first-out queue that grows as it must, so no neighbour is ever dropped; a hex may be
  // queued more than once, and the painted set skips the repeats (also when the fill paints no
  // terrain, which would otherwise never end).
  std::vector<uint32_t> queue{start};
  std::vector<bool> painted(map.CellCount());
  uint32_t count = 0;
  // Walks by index and copies the cell out, because push_back may reallocate the queue during the
  // loop.
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t cell = queue[head];
    const uint8_t terrain = map.Cell(cell)->TerrainIndex();
    // A start cell that already has the brush terrain ends the fill at once with count 0, and the
    // cell brush does not run on it either.
    if (painted[cell] || terrain == brush) continue;
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const std::optional<uint32_t> next = NeighbourCell(map, cell, direction);
      // Compares with the terrain read before this cell is painted, so the fill keeps following
      // the start cell's terrain.
      if (next && !painted[*next] && map.Cell(*next)->TerrainIndex() == terrain) queue.push_back(*next);
    }
    ApplyBrushToHex(world, settings, cell);
    if (paint) PaintCell(map, cell, brush);
    painted[cell] = true;
    ++count;
  }
  return count;
}

ResultCode MapEditorFloodFill(CWorld& world, MapEditorSettings& settings, uint32_t cell) {
  const ResultCode backup = WriteEditorMapBackup(world, kFloodFillBackup, false);
  FloodFillTerrain(world, settings, cell);
  // Set even when the fill painted nothing.
  settings.shownTerrain = settings.brushTerrain;
  return backup;
}

void MapEditorClick(CGuiManager& gui, CWorld& world, uint32_t hex, bool dragging) {
  MapEditorSettings& settings = gui.mapEditor;
  if ((settings.flags & brush_bits::kEditing) == 0) return;
  const std::optional<uint32_t> cell = BrushCell(world.map, hex);
  // Both bits are needed: with kFloodFill alone the click acts as an ordinary brush and the bit
  // stays set.
  constexpr uint32_t kFill = brush_bits::kPaintTerrain | brush_bits::kFloodFill;
  if (settings.mode == kBrushModeCells && (settings.flags & kFill) == kFill) {
    if (cell) {
      MapEditorFloodFill(world, settings, *cell);
      // Clearing the bit keeps the next drag step from filling again.
      settings.flags &= ~brush_bits::kFloodFill;
    }
    gui.mapView.mapDirty = true;
    return;
  }

  if (settings.mode == kBrushModeCells && cell) {
    const bool neighbours = (settings.flags & brush_bits::kSixNeighbours) != 0;
    if (settings.flags & brush_bits::kPaintTerrain) {
      const uint8_t brush = BrushTerrainCode(settings);
      // Terrain is painted whatever kNoCellBrush says, as that bit stops ApplyBrushToHex alone.
      for (int direction = 0; neighbours && direction < kDirectionCount; ++direction) {
        if (const std::optional<uint32_t> next = NeighbourCell(world.map, *cell, direction)) {
          PaintCell(world.map, *next, brush);
        }
      }
      PaintCell(world.map, *cell, brush);
      settings.shownTerrain = settings.brushTerrain;
    }
    for (int direction = 0; neighbours && direction < kDirectionCount; ++direction) {
      if (const std::optional<uint32_t> next = NeighbourCell(world.map, *cell, direction)) {
        ApplyBrushToHex(world, settings, *next);
      }
    }
    ApplyBrushToHex(world, settings, *cell);
  } else if (settings.mode == kBrushModeUnits && !dragging && cell && settings.unitCode != 0) {
    if (settings.unitCode == kLinkKindFirst || settings.unitCode == kLinkKindSecond)
      ClickLineTool(world, settings, hex);
    else
      PlaceEditorUnit(world, settings.unitCode, hex, *cell);
  } else if (settings.mode == kBrushModeIdStep && !dragging) {
    // The editor steps the counter that new ids are drawn from, as the game draws one.
    world.DrawObjectId();
  }

  // Runs in every mode and on drag steps, but for the clicked cell alone, even with kSixNeighbours
  // set.
  if (cell && (settings.flags & brush_bits::kClearLayers)) {
    ClearHexLink(world, *cell, 0);
    ClearHexLink(world, *cell, 1);
  }
  if (cell && (settings.flags & brush_bits::kRemoveUnits)) RemoveUnitsOfCell(world, *cell);
  gui.mapView.mapDirty = true;
}
