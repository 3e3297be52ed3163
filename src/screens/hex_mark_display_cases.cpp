// A panel that shows or hides re-stacks its screen's lists at once, so the lists under it move up or
// down in the same refresh; it takes its hidden state before the layout reads it.
#include "screens/hex_mark_display_cases.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "regions/hex_production_estimate.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "screens/panel_layout.h"
#include "world/hex_cell.h"
#include "world/hex_owner.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit_type.h"
#include "world/world.h"
#include "world/world_locks.h"

namespace {

void ShowPanelAndRestack(DisplayCall& call, bool visible) {
  call.visible = visible;
  call.object.SetStateBit(object_state::kHidden, !visible);
  LayoutStackedPanel(call.context.owner);
}

// 2000: the panel of a hex that has an owner.
void OwnedHexPanel(DisplayCall& call) {
  ShowPanelAndRestack(call, call.sources.hex != nullptr && call.sources.hex->LoadOwner() > 0);
}

// 1943: the placing panel, in game while a unit type is being placed that is a placed item (0x20)
// but neither a one-element type (0x1000) nor one of flag 0x40.
void PlacingPanel(DisplayCall& call) {
  const CGuiManager& gui = call.context.ui.Gui();
  const auto& types = call.context.world.unitTypes;
  const auto typeNumber = static_cast<uint32_t>(gui.pointerModes.placementUnitType);
  bool placing = gui.mode == CGuiManager::kModeGame && gui.pointerModes.placementMode != 0 && typeNumber < types.size();
  if (placing) {
    const uint32_t flags = types[typeNumber].typeFlags;
    placing = (flags & 0x20) != 0 && (flags & (unit_type_flags::kFixedScale | 0x40)) == 0;
  }
  if (placing) {
    ShowPanelAndRestack(call, true);
  } else {
    call.visible = false;
  }
}

// The lower limits of the population bands.
constexpr std::array<float, 8> kPopulationBands{0, 50000, 100000, 250000, 500000, 1000000, 5000000, 10000000};

// The hex's population; in game scaled up by its owner's two further population totals.
float HexPopulation(const DisplayCall& call, uint32_t cell) {
  const CWorld& world = call.context.world;
  float population = HexPopulationValue(world, cell);
  if (population == 0.0f || call.context.ui.Gui().mode != CGuiManager::kModeGame) return population;
  const CRegion* owner = const_cast<CWorld&>(world).PlayerRegion(call.sources.hex->LoadOwner());
  if (owner != nullptr && owner->populationGrowthTotal != 0.0f && owner->populationRawTotal != 0.0f)
    population += population / owner->populationGrowthTotal * owner->populationRawTotal;
  return population;
}

bool IsCapitalOf(const DisplayCall& call, const CRegion& region, uint32_t cell) {
  const bool local = &region == call.context.world.localRegion;
  const RegionState& state = local ? region.working : region.confirmed;
  if (state.capitalX == 0 && state.capitalY == 0) return false;
  return call.context.world.map.CellIndexOf(PackHexPosition(state.capitalX, state.capitalY)) == cell;
}

// 2118: the mark of band BV is shown when the hex's population lies in it (band 0: at most 50,000);
// never on the bound region's capital.
void PopulationBand(DisplayCall& call) {
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? call.context.world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  if (!cell) {
    call.visible = false;
    return;
  }
  const float population = HexPopulation(call, *cell);
  if (call.sources.region != nullptr && IsCapitalOf(call, *call.sources.region, *cell)) {
    call.visible = false;
    return;
  }
  const int32_t band = BoundNumber(call);
  if (band > 0 && band < 8 && kPopulationBands[static_cast<size_t>(band)] > population) {
    call.visible = false;
    return;
  }
  if (band < 0 || band >= 7) return;
  call.visible = !(population > kPopulationBands[static_cast<size_t>(band) + 1]);
}

// 1941: the bound hex's estimate of product BV, per year unless the player shows daily values. The
// estimate walks the hex's units and reads its owner's figures, which the simulation changes during
// a tick: it is taken only while the simulation lock can be had at once, else the text stays as the
// last refresh left it.
void HexProductionEstimate(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  call.visible = cell.has_value();
  if (!cell) return;
  const std::unique_lock<std::recursive_mutex> still = world.TryLock(WorldLock::kSimulation);
  if (!still.owns_lock()) {
    call.KeepText();
    return;
  }
  static constexpr HexEstimateMode kModes[] = {HexEstimateMode::kMapEditor, HexEstimateMode::kMenu,
                                               HexEstimateMode::kGame};
  const int mode = std::clamp(call.context.ui.Gui().mode, 0, 2);
  const float factor = call.context.ui.displayMultiplier != 0.0f ? call.context.ui.displayMultiplier : 1.0f;
  call.HandFloat(GetHexValue(world, *cell, BoundNumber(call), kModes[mode]) / factor);
}

constexpr CaseEntry kCases[] = {
    {1941, HexProductionEstimate},
    {2000, OwnedHexPanel},
    {1943, PlacingPanel},
    {2118, PopulationBand},
};

}  // namespace

std::span<const CaseEntry> HexMarkDisplayCases() { return kCases; }
