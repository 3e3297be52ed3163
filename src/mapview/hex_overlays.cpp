// The hex overlay layer: translucent fills and symbols stacked on every visible hex in a fixed
// order (ownership, loyalty, zones, resources, supply, unit highlights and symbols, high ground,
// ground defence, close combat, water, garrisons, line of sight, unnamed cities in the editor).
// Every colour fades out between "zoomvalues:" 11 and 10 unless a step says otherwise.
//
// The hexes without units are drawn before the map's picture mark: their steps follow the map only
// (owners, supply, sighting...), so a frame that changes none of them gets them put back with the
// terrain instead of filling them again. The hexes with units follow the units and the pointer and
// are drawn after the mark, every frame. Each hex's steps keep their order either way.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "mapview/hex_sight_grid.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "mapview/owner_colours.h"
#include "mapview/unit_draw_fields.h"
#include "screens/game_interface.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

namespace bits {  // word 1 of the player's options, and word 0 for the unit symbols
inline constexpr uint32_t kResources = 1u << 7, kSupply = 1u << 8, kLoyalty = 1u << 9, kOwnership = 1u << 10;
inline constexpr uint32_t kLineOfSight = 1u << 11, kHighGround = 1u << 12, kWater = 1u << 13;
inline constexpr uint32_t kGroundDefence = 1u << 16, kCloseCombat = 1u << 17, kGarrisons = 1u << 29;
inline constexpr uint32_t kUnitSymbols = 1u << 26;             // word 0, "bunitdiscon:"
inline constexpr uint32_t kZoneA = 0x20000, kZoneB = 0x40000;  // the run-time map flags
}  // namespace bits

constexpr int kResourceColour = 13, kHighGroundColour = 14, kGroundDefenceColour = 15, kCloseCombatColour = 16;
constexpr int kLineOfSightColour = 17;
constexpr uint32_t kWaterColour = 0x7F000036u;
constexpr uint32_t kUnnamedCityColour = 0xFFFF0000u;
constexpr uint8_t kCloseCombatFlag = 0x04, kCityFlag = 0x40, kWaterOccupancy = 0x20, kHighGroundTerrain = 0x10;
constexpr int kSightClassMinimum[4] = {30, 60, 120, 240};
constexpr int kPlacementByClass = 7;  // the placement pointer mode whose variant is a deployment class

// The decoded value of a side entry's low 16 bits.
uint32_t SideValue(uint32_t entry) {
  uint32_t v = entry & 0xFFFCu;
  if (entry & 0x2u) v <<= 8;
  if (entry & 0x1u) v <<= 4;
  return v;
}

struct OverlayHex {
  const CMapView& view;
  MapCanvas& canvas;
  const VisibleHex& hex;
  float zoom, full, gone;

  // Draws a colour whose alpha the zoom fades (or not); a faded alpha below `least` draws nothing.
  void Draw(uint32_t colour, const platform::Rect& cell, bool fade = true, int least = 4, float dx = 0.0f,
            float dy = 0.0f) const {
    int alpha = AlphaOf(colour);
    if (fade && zoom > full) {
      alpha = FadeAlpha(zoom, full, gone, alpha);
      if (alpha < least) return;
    }
    HexSprite sprite = HexSpriteAt(view, hex, MapSheet::kHexes, cell, WithAlpha(colour, alpha));
    sprite.left += dx;
    sprite.bottom -= dy;
    canvas.Sprite(sprite);
  }
  void Masked(uint32_t colour, bool fade = true) const {
    const uint32_t masked = MaskedColour(colour);
    if (masked != 0) Draw(masked, hex_cells::kFill, fade);
  }
};

// The sighting of a hex for the local player: the sighting grid's byte, raised to the class minimum
// of the cell's flag byte when its owner shares sighting with the viewer.
int HexSighting(const CWorld& world, const HexCell& cell, uint32_t cellIndex) {
  int v = LoadHexSight(world, cellIndex);
  const CRegion* viewer = world.localRegion;
  if (viewer == nullptr || viewer->confirmed.sharingSet30.LoadShared().Has(cell.LoadOwner()))
    v = std::max(v, kSightClassMinimum[cell.LoadCellFlags() & 3]);
  return v;
}

void UnitMarks(const OverlayHex& o, const CWorld& world, const HexCell& cell, uint32_t cellIndex, bool game, int local,
               bool fog) {
  const GameOptions& options = Options();
  const MapOverlaySelectors& select = o.view.overlaySelectors;
  const HexCell* selected = GameInterface().selectedHexCell;
  const HexCell* hovered = GameInterface().hoveredHexCell;
  const bool isHovered = hovered != nullptr && world.map.IndexOfCell(hovered) == cellIndex;
  const CRegion* localRegion = world.localRegion;
  const uint8_t owner = cell.LoadOwner();
  const_cast<CWorld&>(world).ForEachUnitOnHex(cellIndex, [&](CUnitList& u) {
    const unit_draw::Snapshot unit = unit_draw::Read(u);
    if (!unit.Live()) return true;
    const uint32_t flags = unit.flags;
    const UnitType& type = *unit.type;
    int h = 0;
    if (select.highlightedUnitType != 0 && unit.typeNumber == select.highlightedUnitType) {
      const bool scoped = selected == nullptr || (selected->LoadOccupancy() == cell.LoadOccupancy() &&
                                                  (select.highlightScope > 0 || selected->LoadOwner() == owner));
      if (game || select.highlightScope > 1 || scoped) h = 20;
    }
    int m = select.deploymentMode;
    const MapPointerModes& modes = o.view.Gui().pointerModes;
    if (m == 0 && modes.placementMode == kPlacementByClass) m = modes.placementVariant;
    if (m >= 1 && m <= 3) {
      const bool manpower = (type.typeFlags2 & 0x10) != 0 && unit_draw::DeployBlock(type) == 0;
      const bool harbour = (type.typeFlags2 & 0x08) != 0, combat = (type.typeFlags & 0x100) != 0;
      const bool qualifies = manpower && ((m == 1 && type.placementByte != 0 && !harbour && !combat) ||
                                          (m == 2 && !harbour && combat) || (m == 3 && harbour));
      if (qualifies && !unit_draw::InReserve(u.rec.workingOrders) && owner != 0 && owner == local) h = 255;
    }
    int symbol = 0;
    if ((options.flagWords[0] & bits::kUnitSymbols) && !unit_draw::InReserve(u.rec.workingOrders)) {
      if (!(fog && localRegion != nullptr &&
            unit_draw::HiddenByFog(unit, local, localRegion->confirmed.sharingSet30.LoadShared()))) {
        if (!unit_draw::Placed(flags) && !unit_draw::Carried(flags) && !(flags & unit_draw::kNoHoverMark) && isHovered)
          symbol = 128;
        int g = (unit.moveFlags & 1u) ? 255 : 0, r = 0;
        if (unit_draw::OrderKind(u.rec.confirmedOrders) & 0x8000u) {
          r = 255;
          if (unit.owner != local) g = 200;
        }
        if (r != 0 || g != 0)
          o.Draw(0xC8000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8, hex_cells::kUnitDot,
                 true, 4, unit_draw::OffsetX(u), unit_draw::OffsetY(u));
      }
    }
    if (h != 0) o.Draw(static_cast<uint32_t>(std::min(h + 128, 255)) << 24 | 0xCC00CCu, hex_cells::kRing);
    if (symbol != 0) o.Draw(static_cast<uint32_t>(symbol) << 24 | 0x00C800u, hex_cells::kUnitDot);
    return true;
  });
}

// The first placed, live, visible unit in the centre slot, or null.
const CUnitList* CentreUnit(const CWorld& world, uint32_t cellIndex, bool skipHidden) {
  const CUnitList* found = nullptr;
  const_cast<CWorld&>(world).ForEachUnitOnHex(cellIndex, [&](CUnitList& u) {
    const unit_draw::Snapshot unit = unit_draw::Read(u);
    if (!unit.Live() || !unit_draw::Placed(unit.flags) || (skipHidden && unit_draw::Hidden(unit.flags)) ||
        unit.slot != kHexCentrePosition)
      return true;
    found = &u;
    return false;
  });
  return found;
}

// What every hex's steps read, once a frame.
struct OverlayFrame {
  explicit OverlayFrame(const CMapView& view)
      : view(view),
        world(view.TheWorld()),
        zoom(view.zoom),
        full(Options().zoomValues[11]),
        gone(Options().zoomValues[10]),
        show(Options().flagWords[1]),
        game(view.Gui().mode != CGuiManager::kModeMapEditor),
        local(world.localRegion != nullptr ? world.localRegion->regionNumber : 0),
        fog((world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0),
        sightGrid(fog && world.fogOfWarHexes.size() >= world.map.CellCount()) {}
  bool Hidden() const { return zoom > gone; }

  const CMapView& view;
  const CWorld& world;
  float zoom, full, gone;
  uint32_t show;
  bool game;
  int local;
  bool fog, sightGrid;
};

// One hex's steps, in their order.
void DrawHexSteps(const OverlayFrame& frame, MapCanvas& canvas, const VisibleHex& hex) {
  const CMapView& view = frame.view;
  const CWorld& world = frame.world;
  const uint32_t show = frame.show;
  const bool game = frame.game, fog = frame.fog, sightGrid = frame.sightGrid;
  const int local = frame.local;
  const MapOverlaySelectors& select = view.overlaySelectors;
  const auto& options = Options();
  const auto& colours = options.optionColors;
  const auto& players = options.playerColors;
  const OverlayHex o{view, canvas, hex, frame.zoom, frame.full, frame.gone};
  const HexCell& cell = *world.map.Cell(hex.cellIndex);
  const uint8_t owner = cell.LoadOwner();
  const uint32_t side = world.map.ValueEntries()[hex.cellIndex];
  // A world without terrain types (an empty one) reads as terrain of no defence and no flags.
  static const TerrainType kNoTerrain;
  const TerrainType& terrain =
      cell.TerrainIndex() < world.terrainTypes.size() ? world.terrainTypes[cell.TerrainIndex()] : kNoTerrain;

  if ((show & bits::kOwnership) && owner != 0) o.Masked(OwnerColour(world, owner));
  if ((show & bits::kLoyalty) && cell.secondRegion != 0) {
    const int alpha = 28 + RoundHalfEven(100.0 * std::min(cell.level / 240.0, 1.0));
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu) & players[cell.secondRegion];
    if (AlphaOf(colour) != 0) o.Draw(colour, hex_cells::kFill);
  }
  if (options.mapRuntimeFlags & bits::kZoneA) o.Masked(players[cell.TheatreIndex()]);
  if (select.selectedZone != 0 && select.selectedZone == cell.TheatreIndex())
    o.Masked(players[static_cast<uint8_t>(select.selectedZone)], false);
  if (options.mapRuntimeFlags & bits::kZoneB) o.Masked(players[cell.theatreArea]);

  // Resources: a 2-bit level of the selected (or default) resource, or the hex's value.
  double level = -1.0;
  const int resource = select.selectedResource != 0 ? select.selectedResource
                       : (show & bits::kResources)  ? (select.defaultResource != 0 ? select.defaultResource : -1)
                                                    : 0;
  if (resource > 0 && resource <= 8) {
    level = ((side >> 16 >> (2 * resource - 2)) & 3u) * 0.33;
  } else if (resource < 0) {
    level = std::sqrt(std::sqrt(static_cast<double>(SideValue(side)))) * 0.025;
  }
  if (level >= 0.0) {
    const int alpha = std::min(RoundHalfEven(level * 255.0), 255);
    if (alpha != 0)
      o.Draw((static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu) & colours[kResourceColour], hex_cells::kFill);
  }

  // Supply: a coverage of 3 or less (and a faded alpha of 3 or less) draws nothing.
  if (const uint8_t coverage = cell.LoadCoverage(); (show & bits::kSupply) && coverage > 3)
    o.Draw(static_cast<uint32_t>(coverage) << 24 | (OwnerColour(world, owner) & 0xFFFFFFu), hex_cells::kFill);

  UnitMarks(o, world, cell, hex.cellIndex, game, local, fog);

  if ((show & bits::kHighGround) && (cell.LoadTerrain() & kHighGroundTerrain)) o.Masked(colours[kHighGroundColour]);
  if (show & bits::kGroundDefence) {
    double d = terrain.factors76[0];
    if (const CUnitList* centre = CentreUnit(world, hex.cellIndex, true);
        centre != nullptr && !unit_draw::Carried(unit_draw::Flags(*centre)) &&
        !unit_draw::InReserve(centre->rec.confirmedOrders))
      d = std::max(d, static_cast<double>(unit_draw::DefenceRating(*LoadUnitField(centre->type))));
    if (d > 1.0) {
      const int alpha = std::min(std::max(RoundHalfEven((d - 0.5) * 50.0), 0), 220);
      o.Draw(static_cast<uint32_t>(alpha) << 24 | (colours[kGroundDefenceColour] & 0xFFFFFFu), hex_cells::kFill);
    }
  }
  if ((show & bits::kCloseCombat) && (cell.LoadCellFlags() & kCloseCombatFlag)) o.Masked(colours[kCloseCombatColour]);
  if ((show & bits::kWater) && ((game && (cell.LoadOccupancy() & kWaterOccupancy)) ||
                                ((terrain.terrainFlags & 0x10) && !(terrain.terrainFlags & 0x1))))
    o.Draw(kWaterColour, hex_cells::kFill);
  if (show & bits::kGarrisons) {
    if (const CUnitList* centre = CentreUnit(world, hex.cellIndex, false)) {
      const bool seen =
          owner == local || !sightGrid ||
          HexSighting(world, cell, hex.cellIndex) >= unit_draw::SightingThreshold(*LoadUnitField(centre->type));
      const int n = unit_draw::QueuedCount(centre->rec.workingOrders);
      if (seen && n != 0)
        o.Draw(static_cast<uint32_t>(std::min(n * 15 + 35, 140)) << 24 | (colours[kCloseCombatColour] & 0xFFFFFFu),
               hex_cells::kFill);
    }
  }
  if ((show & bits::kLineOfSight) && sightGrid) {
    const int v = HexSighting(world, cell, hex.cellIndex);
    const uint32_t los = colours[kLineOfSightColour];
    if (v == 0 && AlphaOf(los) != 0)
      o.Draw(los, hex_cells::kFill);
    else if (v > 0 && v < 110)
      o.Draw(static_cast<uint32_t>(120 - v) << 24 | (los & 0xFFFFFFu), hex_cells::kFill);
  }
  if (!game && (cell.LoadCellFlags() & kCityFlag)) {
    if (world.PlaceNameText(cell.placeName).empty() || SideValue(side) == 0)
      o.Draw(kUnnamedCityColour, hex_cells::kRing);
  }
}

}  // namespace

void DrawEmptyHexOverlays(const CMapView& view, MapCanvas& canvas, std::vector<VisibleHex>& occupied) {
  occupied.clear();
  const OverlayFrame frame(view);
  if (frame.Hidden()) return;
  // Every step draws from the hex sheet: the layer keeps them on the device from frame to frame.
  canvas.BeginLayer(MapLayer::kEmptyHexOverlays, MapSheet::kHexes);
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    const std::atomic<CUnitList*>* units = frame.world.map.ChainHead(hex.cellIndex);
    if (units != nullptr && units->load(std::memory_order_acquire) != nullptr)
      occupied.push_back(hex);
    else
      DrawHexSteps(frame, canvas, hex);
  });
  canvas.EndLayer();
}

void DrawOccupiedHexOverlays(const CMapView& view, MapCanvas& canvas, std::span<const VisibleHex> occupied) {
  const OverlayFrame frame(view);
  if (frame.Hidden()) return;
  for (const VisibleHex& hex : occupied) DrawHexSteps(frame, canvas, hex);
}
