/*
 * Keeps the interface's hex selection in step with the view centre stored in the game state.
 * SetViewCenter is the full path: it stores the centre, finds its cell, selects the hex, looks up
 * what stands there and then asks for a refresh; CentreViewOnCapital ends in it. SetHoverHex
 * tracks the pointer's hex apart from the selection, and RecenterView resets both.
 */
#include "screens/view_centre_selection.h"

#include <mutex>

#include "gui/gui_manager.h"
#include "gui/screen_list.h"
#include "screens/find_unit_at_hex.h"
#include "screens/game_interface.h"
#include "world/unit_record.h"
#include "world/view_centre.h"
#include "world/world.h"

void SetViewCenter(CWorld& world, int column, int row) {
  CGameState& state = world.gameState;
  // The old centre has to be packed before the two assignments below overwrite it, because the
  // previous centre is worked out from it.
  const uint32_t stored = PackCentre(state.viewCentreColumn, state.viewCentreRow);
  state.previousViewCentre = PreviousCentreAfterMove(stored, state.previousViewCentre, column, row);
  state.viewCentreColumn = static_cast<int16_t>(column);
  state.viewCentreRow = static_cast<int16_t>(row);

  const bool noCentre = state.viewCentreColumn == 0 && state.viewCentreRow == 0;
  // Three outcomes: 0 for no centre, an index for a hex on the map, and nullopt off the map. The
  // first and last both store 0, so viewCentreCell alone cannot tell them from the real cell 0.
  const std::optional<uint32_t> cell =
      noCentre ? std::optional<uint32_t>(0) : CentreCellIndex(world.map, state.viewCentreColumn, state.viewCentreRow);
  state.viewCentreCell = cell.value_or(0);

  CGameInterface& gameInterface = GameInterface();
  // No centre selects no cell: cell 0 is a real hex, and a click off the map must not act on it.
  HexCell* hex = cell && !noCentre ? world.map.Cell(*cell) : nullptr;
  gameInterface.selectedHexCell = hex;
  FindUnitAtHex(gameInterface, world, kHexCentrePosition);
  // Without a hex, or on cell 0, this step leaves the selection's region and theatre as they were.
  if (hex != nullptr && *cell != 0) {
    const uint8_t owner = hex->LoadOwner();
    gameInterface.selectionRegion = owner != 0 ? owner : state.localSlot;
    gameInterface.selectionTheatre = hex->TheatreIndex();
  }
  // The game's screens and the map editor's panel show what stands on the selected hex.
  if (Screens().Find(kGameRootScreen) != nullptr || GuiManager().mode == CGuiManager::kModeMapEditor)
    GuiManager().RequestFullRefresh();
}

void SetHoverHex(CWorld& world, int column, int row) {
  CGameInterface& gameInterface = GameInterface();
  gameInterface.hoveredHex = PackCentre(column, row);
  const std::optional<uint32_t> cell =
      gameInterface.hoveredHex != 0 ? CentreCellIndex(world.map, column, row) : std::nullopt;
  gameInterface.hoveredHexCell = cell ? world.map.Cell(*cell) : nullptr;
}

void RecenterView(CWorld& world, bool keepCentre) {
  CGameState& state = world.gameState;
  CGameInterface& gameInterface = GameInterface();
  gameInterface.selectedHexCell = nullptr;
  gameInterface.hoveredHexCell = nullptr;
  gameInterface.selectedPlacedType = nullptr;
  gameInterface.selectedPlacedUnit = nullptr;
  gameInterface.selectedPlacedKind = 0;
  // Only the hex is selected again; the placed type, unit and kind stay cleared in both cases.
  if (keepCentre) {
    const std::optional<uint32_t> cell = CentreCellIndex(world.map, state.viewCentreColumn, state.viewCentreRow);
    gameInterface.selectedHexCell = cell ? world.map.Cell(*cell) : nullptr;
  } else {
    state.viewCentreColumn = 0;
    state.viewCentreRow = 0;
    state.viewCentreCell = 0;
  }
  state.viewFollow[0] = 0;
  state.viewFollow[1] = 0;
  GuiManager().mapView.SetZoom(1.0f, true);
}

void CentreViewOnCapital(CWorld& world, const CRegion& region) {
  int16_t column = 0;
  int16_t row = 0;
  {
    // Both coordinates are copied under one lock so that they belong together; the block releases
    // it before SetViewCenter runs.
    std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
    const RegionState& s = region.State(&region != world.localRegion);
    column = s.capitalX;
    row = s.capitalY;
  }
  if (column == 0 && row == 0) return;  // no capital
  SetViewCenter(world, column, row);
}
