// The two hex highlights: the selected hex in blue, and the hex under the pointer coloured by what
// a placement or a targeted order would do there. Both fade out between "zoomvalues:" 11 and 10.
#include <optional>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "units/place_new_unit.h"
#include "world/unit_record.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSelectedBlue = 0xFF0000FFu;
constexpr uint32_t kPlaceableGreen = 0xFF00FF00u;
constexpr uint32_t kRefusedRed = 0xFFFF0000u;
constexpr uint32_t kTargetWhite = 0xFFFFFFFFu;
constexpr int kTargetingByInteraction = 7;

// The packed hex of an interface cell pointer, 0 for none.
uint32_t HexOfCell(const CMapView& view, const HexCell* cell) {
  // A null pointer and one the map has no index for both end as 0, so callers pass the interface's
  // pointers on unchecked.
  if (cell == nullptr) return 0;
  const std::optional<uint32_t> index = view.TheWorld().map.IndexOfCell(cell);
  return index ? PackedHexOfCell(view, *index) : 0;
}

// Only the low 24 bits of `colour` count here: WithAlpha replaces the alpha byte with the faded
// one.
void DrawHighlight(const CMapView& view, MapCanvas& canvas, uint32_t hex, uint32_t colour) {
  const GameOptions& options = Options();
  const int alpha = FadeAlpha(view.zoom, options.zoomValues[11], options.zoomValues[10], 255);
  // FadeAlpha gives -1 past the far end of the fade. This test has to catch it, because WithAlpha
  // keeps only the low byte and would turn -1 into 0xFF, a fully opaque ring.
  if (alpha < 4) return;
  VisibleHex place;
  if (!VisibleHexOf(view, hex, place)) return;
  canvas.Sprite(HexSpriteAt(view, place, MapSheet::kHexes, hex_cells::kRing, WithAlpha(colour, alpha)));
}

}  // namespace

// Placement mode is tested first, so targeting is not looked at while it is on. A result of 0
// means no highlight, which DrawPointerHighlight tests before drawing.
uint32_t PointerHighlightColour(const CMapView& view) {
  const MapPointerModes& modes = view.Gui().pointerModes;
  CWorld& world = view.TheWorld();
  const int local = world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
  if (modes.placementMode != 0) {
    const HexCell* hovered = GameInterface().hoveredHexCell;
    // With no hovered cell the index stays empty, the && below skips the placement test and the
    // answer is red.
    const std::optional<uint32_t> cell = hovered ? world.map.IndexOfCell(hovered) : std::nullopt;
    // A check only: the placement test changes nothing of the world.
    const bool placeable = cell && PlaceNewUnit(world, *cell, false, 0, local, modes.placementUnitType, 1.0f, true,
                                                false, kHexCentrePosition) != 0;
    return placeable ? kPlaceableGreen : kRefusedRed;
  }
  if (modes.targetingMode == 0) return 0;
  // Only this mode asks the view's callback, where class 0 means red. With no callback set, it
  // falls through to white like the other nonzero targeting modes.
  if (modes.targetingMode == kTargetingByInteraction && view.hexInteractionClass &&
      view.hexInteractionClass(local, GameInterface().selectedHexCell, modes.pendingOrderKind) == 0)
    return kRefusedRed;
  return kTargetWhite;
}

void DrawSelectedHighlight(const CMapView& view, MapCanvas& canvas) {
  DrawHighlight(view, canvas, HexOfCell(view, GameInterface().selectedHexCell), kSelectedBlue);
}

void DrawPointerHighlight(const CMapView& view, MapCanvas& canvas) {
  if (view.Gui().mode == CGuiManager::kModeMapEditor) {
    // The sheet is asked for on every editor pass, whether or not Shift is held; only the tile
    // itself waits for the key.
    canvas.WantTerrainSheet();
    if (view.Gui().Services().KeyDown(VK_SHIFT))
      DrawTerrainTile(view, canvas, HexOfCell(view, GameInterface().selectedHexCell));
  }
  const uint32_t colour = PointerHighlightColour(view);
  if (colour == 0) return;
  DrawHighlight(view, canvas, HexOfCell(view, GameInterface().hoveredHexCell), colour);
}
