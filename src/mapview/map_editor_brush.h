#pragma once
// The map editor's brush: what a left click or a drag step on the map box does to the hex cells in
// the map editor. The editor screen's controls fill the settings (held by the GUI manager); the map
// box input selects the hex under the pointer and calls MapEditorClick with it. The brush writes the
// cells in place (no game runs in the editor) and marks the map view dirty. Window thread only.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/result_codes.h"
#include "units/hex_link_lines.h"

class CGuiManager;
class CUnitList;
class CWorld;
class HexMap;

// Bits of MapEditorSettings::flags.
namespace brush_bits {
inline constexpr uint32_t kEditing = 0x1;         // without it a click does nothing
inline constexpr uint32_t kOwnerBytes = 0x2;      // cell bytes 0, 1 and 6
inline constexpr uint32_t kPaintTerrain = 0x4;    // cell byte 5 = the brush terrain
inline constexpr uint32_t kTheatre = 0x8;         // cell byte 15
inline constexpr uint32_t kTheatreArea = 0x10;    // cell byte 14
inline constexpr uint32_t kSixNeighbours = 0x20;  // the six neighbours are brushed like the hex
inline constexpr uint32_t kNoCellBrush = 0x40;    // ApplyBrushToHex does nothing
inline constexpr uint32_t kSideField = 0x80;      // step the side field of the side index
inline constexpr uint32_t kSideAtLeastOne = 0x100;
inline constexpr uint32_t kSideUp = 0x200;       // without either of these two the field goes down
inline constexpr uint32_t kFloodFill = 0x400;    // one shot: the next click fills
inline constexpr uint32_t kPickNextRow = 0x800;  // one shot: the hex's unit list picks its next row
inline constexpr uint32_t kClearLayers = 0x1000;
inline constexpr uint32_t kRemoveUnits = 0x2000;
}  // namespace brush_bits

// The modes of MapEditorSettings::mode.
inline constexpr int32_t kBrushModeCells = 0;
inline constexpr int32_t kBrushModeUnits = 1;
inline constexpr int32_t kBrushModeIdStep = 2;

// The map editor's brush settings.
struct MapEditorSettings {
  uint32_t flags = 0;  // brush_bits
  int32_t mode = kBrushModeCells;
  int32_t unitCode = 0;       // the unit type placed in mode 1, or a line tool's link kind
  int32_t terrainChoice = 0;  // the terrain shown as chosen (the eyedropper sets it)
  int32_t sideIndex = 0;      // side field n: bits 2n and 2n + 1 of the side word
  // The values written into cell bytes 0, 1, 6, 15 and 14 (their low bytes).
  uint32_t ownerValue = 0;
  uint32_t secondValue = 0;
  uint32_t byte6Value = 0;
  uint32_t byte15Value = 0;
  uint32_t byte14Value = 0;
  int32_t lineToolPending = 0;  // a line tool's first click was made
  HexLinePolyline line;         // the line of the line tool: its start, its end at the selected hex
  // The terrain the brush paints, and the terrain the editor shows as painted last.
  int32_t brushTerrain = 0;
  int32_t shownTerrain = 0;
  // The unit picked in the list of the selected hex's units, which the remove-unit action takes off.
  CUnitList* pickedUnit = nullptr;
  // The layer-0 value of the selected hex as the editor last stepped it.
  uint32_t layerValue = 0;
  // The type of the structure standing at each placed kind of the selected hex (sides 0..5, the
  // centre 6; 0 none), as the list of the hex's structures found them last.
  std::array<int32_t, 7> placedTypes{};
};

// The name the flood fill writes the whole map under before it paints.
inline constexpr char kFloodFillBackup[] = "BACKUPS\\AUTOBACKUPFILL";

// The cell of a packed hex for the brush: nothing for position 0, a row off the map, or a column off
// a map that does not wrap.
std::optional<uint32_t> BrushCell(const HexMap& map, uint32_t hex);

// The neighbour of a cell in direction 0..5 (the hex geometry's order): nothing off the map; columns
// wrap on a wrapping map. Works on cell indices, so cell 0 has neighbours and is one.
std::optional<uint32_t> NeighbourCell(const HexMap& map, uint32_t cell, int direction);

// A press (dragging false) or a drag step onto a new hex (dragging true) with the selected hex
// `hex` (packed; 0 none): the brush of the GUI manager's settings. A hex that is none changes no
// cell; a flood fill waits for a click on a hex.
void MapEditorClick(CGuiManager& gui, CWorld& world, uint32_t hex, bool dragging);

// One unit of the type at the hex, at once (the map is set up before any game runs), for the
// hex's owner or else the region of the first player slot: a structure takes its place on the hex
// by the placing rules (a centre at the centre, another on side `position` 0..5, or the first free
// side when that one is taken), complete; any other unit enters the hex as a new unit of that
// region does.
void PlaceEditorUnit(CWorld& world, int typeNumber, uint32_t hex, uint32_t cell, uint8_t position = 0);

// Removes every unit of the cell's chain, each flagged dead and unlinked from the hex.
void RemoveUnitsOfCell(CWorld& world, uint32_t cell);

// The cell brush (owner bytes, theatre bytes, side field) on one cell, when editing is on and
// kNoCellBrush is off.
void ApplyBrushToHex(CWorld& world, const MapEditorSettings& settings, uint32_t cell);

// Writes the whole map as the editor's backup kFloodFillBackup (gui/editor_backup.h), then fills
// from the cell; the shown terrain becomes the
// brush terrain. The fill runs whether the backup could be written or not (a failure is traced);
// the result is the backup's.
ResultCode MapEditorFloodFill(CWorld& world, MapEditorSettings& settings, uint32_t cell);

// Paints the connected area of the start cell's terrain with the brush terrain, breadth first from
// the start (the cell brush runs on each hex painted), and returns the number of cells painted.
// Every cell of the area is painted exactly once, however large it is.
uint32_t FloodFillTerrain(CWorld& world, const MapEditorSettings& settings, uint32_t start);
