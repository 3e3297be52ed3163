// A left click on the map while the player places a unit type: the placement by command (in the map
// editor at once), or the line of a line type (its links laid by command step by step), with the
// status news and sound.
#include <bit>
#include <memory>
#include <optional>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "mapview/map_editor_brush.h"
#include "regions/technology_table.h"
#include "screens/game_interface.h"
#include "units/hex_link_lines.h"
#include "units/place_new_unit.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace {

constexpr int kPlacedEvent = 133;
constexpr int kPlacedSound = 10;
constexpr uint32_t kMuteStatusSounds = 1u << 25;  // "bsoundmutestatus:", options word 2
constexpr uint32_t kRepeatPlace = 1u << 17;       // "brepeatplace:", options word 3
constexpr uint32_t kLaidAlongLine = 0x80;         // unit-type flag word 1: placed as a line (the links)

void PostPlacement(CWorld& world, uint32_t hex, int typeNumber, float strength) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, command_code::kPlaceUnit);
  command->rec.arg0 = hex;
  command->rec.arg1 = typeNumber;
  command->rec.arg2 = std::bit_cast<int32_t>(strength);
  CGameCommand::Post(world, std::move(command), true);
}

// The cell of the selected hex: none without a selection or off the map.
std::optional<uint32_t> CellOfSelectedHex(const CWorld& world, uint32_t hex) {
  return hex != kNoPosition ? CentreCellIndex(world.map, HexColumn(hex), HexRow(hex)) : std::nullopt;
}

}  // namespace

void CGameInterface::OnMapBoxPlaceUnit() {
  CWorld& world = TheWorld();
  const int32_t typeNumber = Gui().pointerModes.placementUnitType;
  const UnitType* type = UnitTypeInTable(world, typeNumber);
  const uint32_t hex = SelectedHex();
  const std::optional<uint32_t> cell = CellOfSelectedHex(world, hex);
  if (type == nullptr || !cell) return;

  if (type->typeFlags & kLaidAlongLine) {
    const bool finishing = placementLine.toolOn;
    PlaceUnitByCommand(1.0f);
    if (!finishing) return;
  } else {
    // The same check as the pointer's highlight, for the region the unit would stand for: nothing of
    // the world changes here.
    const bool editor = Gui().mode == CGuiManager::kModeMapEditor;
    const int region = editor                         ? world.map.Cell(*cell)->LoadOwner()
                       : world.localRegion != nullptr ? world.localRegion->regionNumber
                                                      : -1;
    if (region < 0 ||
        PlaceNewUnit(world, *cell, false, 0, region, typeNumber, 1.0f, true, false, kHexCentrePosition) == 0)
      return;
    if (!placementLine.toolOn) PlaceUnitByCommand(1.0f);
  }
  if ((Options().flagWords[3] & kRepeatPlace) == 0) CancelMapPointerMode();
}

void CGameInterface::PlaceUnitByCommand(float strength) {
  CWorld& world = TheWorld();
  CGuiManager& gui = Gui();
  const int32_t typeNumber = gui.pointerModes.placementUnitType;
  const UnitType* type = UnitTypeInTable(world, typeNumber);
  const uint32_t hex = SelectedHex();
  const std::optional<uint32_t> cell = CellOfSelectedHex(world, hex);
  CRegion* local = world.localRegion;
  if (type == nullptr || !cell) return;

  if (type->typeFlags & kLaidAlongLine) {
    if (local == nullptr) return;
    if (!placementLine.toolOn) {
      BeginHexLine(placementLine, hex);
      return;
    }
    FinishHexLine(world, placementLine, hex, typeNumber, local->regionNumber, false);
  } else if (gui.mode == CGuiManager::kModeMapEditor) {
    PlaceEditorUnit(world, typeNumber, hex, *cell);
  } else {
    if (local == nullptr) return;
    PostPlacement(world, hex, typeNumber, strength);
  }
  if (local != nullptr)
    local->RaiseEvent(world, local->regionNumber, kPlacedEvent, nullptr, static_cast<uint32_t>(typeNumber), hex, 0, 0,
                      0, false);
  if ((Options().flagWords[2] & kMuteStatusSounds) == 0) gui.PlayUiSound(kPlacedSound, -1.0f);
}

void CGameInterface::BeginUnitPlacement(int32_t unitType) {
  ClearSelection();
  CGuiManager& gui = Gui();
  MapPointerModes& modes = gui.pointerModes;
  modes.placementUnitType = unitType;
  modes.placementMode = 1;
  modes.placementVariant = 0;
  placementVariantIndex = 0;
  gui.mapView.mapOverlayDirty = true;
}
