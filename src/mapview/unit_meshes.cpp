// The 3-D pass of the map: on every visible hex the star symbol of a capital, the meshes of the
// units placed on the hex (up to seven round the edge and one in the centre) and the meshes of the
// units travelling through it. Each unit draws up to four mesh parts that its picture describes,
// and its owner's mark.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "mapview/friendly_hex.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "mapview/owner_colours.h"
#include "mapview/unit_draw_fields.h"
#include "screens/game_interface.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kShowPlacedUnits = 1u << 21;  // word 1: "ovshowupgrades:", "ovshowunits:", "mapnoedgerot:"
constexpr uint32_t kShowUnitsInTransit = 1u << 22;
constexpr uint32_t kNoEdgeRotation = 1u << 23;
constexpr uint32_t kUnitsKeepSize = 1u << 25;  // word 0: "bunitnozoom:"
constexpr uint32_t kDrawAlone = 0x8000000u;    // type flag word 2
constexpr uint32_t kShadowWhenPitched = 0x10000000u;
constexpr uint32_t kEdgeKeepsScale = 0x40u;
constexpr uint32_t kFixedModel = 0x1u;  // type flag word 1: no edge yaw from the facing, no zoom scaling
constexpr uint32_t kShadowColour = 0x8F000000u;
constexpr int kEdgeSlots = 7;

// An offset in map pixels, y downwards, from the corner of the hex's 18 by 22 step, with the yaw
// used for edge units that turn with their place.
struct SlotPlace {
  float x, y, yaw;
};
// Places 0 to 2 run left to right along the top and 3 to 5 along the bottom; the last is the
// centre. DrawPlacedUnits indexes this by the unit's slot, so the order is part of the data's
// meaning.
constexpr std::array<SlotPlace, 7> kSlots = {{{6.0f, 7.337f, 0.5236f},
                                              {12.0f, 3.663f, 1.5708f},
                                              {18.0f, 7.337f, 2.618f},
                                              {6.0f, 14.663f, -0.5236f},
                                              {12.0f, 18.337f, -1.5708f},
                                              {18.0f, 14.663f, -2.618f},
                                              {12.0f, 11.0f, 0.0f}}};

// Indexed from the region's sphere value: 0 gives the middle entry, white, and each third moves
// one entry, upwards for positive values. A sphere of 1 would reach index 5 and is held at 4.
constexpr std::array<uint32_t, 5> kSphereColours = {0xFF993333u, 0xFFCC6666u, 0xFFFFFFFFu, 0xFF6699CCu, 0xFF3333FFu};

// Classes not named here, such as 7 and 9 to 13, keep a scale of 1.
float ClassScale(int unitClass) {
  if (unitClass <= 6) return 1.6f;
  if (unitClass == 8) return 2.0f;
  if (unitClass == 14) return 0.8f;
  if (unitClass == 15) return 0.1f;
  if (unitClass >= 16 && unitClass <= 20) return 0.15f;
  if (unitClass == 21) return 1.2f;
  return 1.0f;
}

// Halves go to the even neighbour, so 127.5 becomes 128 and 2.5 becomes 2.
int Round(double value) { return RoundHalfEven(value); }

// The scale rules every unit mesh shares after its slot's: "bunitnozoom:" and "unitscaleadj:".
float ZoomScale(float scale, const UnitType& type, float zoom) {
  const GameOptions& options = Options();
  if ((type.typeFlags & kFixedModel) == 0) {
    // The factor is 1.0 at zoom 0.9, so sizes do not jump at the threshold. Zoom 0.7 gives 0.8,
    // and from 0.5 down it stays at 0.6.
    if ((options.flagWords[0] & kUnitsKeepSize) && zoom < 0.9f) scale *= std::max(zoom, 0.5f) + 0.1f;
    scale *= options.unitScaleAdj;
  }
  return scale;
}

// Filled by the placed or the transit walk and then handed to DrawParts, which applies it to each
// mesh part of the unit.
struct UnitPlacement {
  float x = 0.0f, y = 0.0f;  // scene position
  float scale = 1.0f;
  // Larger values lie lower, which is why the owner's mark adds to this height.
  float height = 0.0f;
  bool edge = false;
  float edgeYaw = 0.0f;
  float yawShift = 0.0f;  // in transit the meshes face backwards
  uint32_t colour = 0xFFFFFFFFu;
};

// The owner's mark of a unit: a disc in the owner's map colour on the ground under it, a little
// wider than the unit (the flat mesh's disc is some 0.4 of its scale across), so that the units of
// different regions on one stretch of the map tell apart.
constexpr float kOwnerMarkScale = 6.0f;   // times the unit's scale
// Keeps the disc from sharing a height with the unit's meshes.
constexpr float kOwnerMarkDepth = 0.05f;  // below the unit's own height

MapMeshDraw OwnerMark(const CWorld& world, const CUnitList& unit, const UnitPlacement& place) {
  MapMeshDraw draw;
  draw.mesh = kFlatMeshNumber;
  draw.x = place.x;
  draw.y = place.y;
  draw.scale = kOwnerMarkScale * place.scale;
  draw.yaw = kPi / 2.0f;
  draw.height = place.height + kOwnerMarkDepth;
  draw.skin = MeshSkin::kColour;
  // The alpha comes from the unit's own colour, so the disc fades out together with the unit.
  draw.colour = WithAlpha(OwnerColour(world, LoadUnitField(unit.rec.owner)), AlphaOf(place.colour));
  return draw;
}

// Draws a unit's present parts, the first of them after the unit's `mark` (none: no mark).
void DrawParts(const CMapView& view, MapCanvas& canvas, const CUnitList& unit, const UnitType& type,
               const PictureRecord& picture, UnitPlacement place, const std::optional<MapMeshDraw>& mark) {
  // `place` is this function's own copy, so the shadow colour set below never reaches the caller
  // or the next unit.
  const bool pitched = view.pitchDegrees != 0.0f;
  const bool edgeYaw = (type.typeFlags & kFixedModel) && place.edge && !(Options().flagWords[1] & kNoEdgeRotation);
  bool marked = false;
  for (int part = 0; part < 4; ++part) {
    const uint8_t flags = picture.bytes0[part];
    // The two flag words are read as four bytes each in memory order, one byte per part.
    const uint8_t extra = reinterpret_cast<const uint8_t*>(&picture.flags4)[part];
    const uint8_t kind = reinterpret_cast<const uint8_t*>(&picture.flags12)[part];
    // Bit 0x80 marks a part as present; bit 0x10 of the second byte limits it to a pitched view.
    if (!(flags & 0x80) || ((extra & 0x10) && !pitched)) continue;
    float yaw = unit_draw::Facing(unit) + place.yawShift;
    // The second facing is added to the first and wins over the edge yaw, which replaces the
    // facing altogether. Kind 3 below overrides both with a fixed quarter turn.
    if (flags & 0x20)
      yaw += unit_draw::SecondFacing(unit);
    else if (edgeYaw)
      yaw = place.edgeYaw;
    // Bit 0x40 selects the picture's second mesh and with it the second pair of textures: variants
    // 2 and 3 instead of 0 and 1.
    const int base = (flags & 0x40) ? 2 : 0;
    int variant = base;
    switch (kind) {
      case 0:
        break;
      case 1:
        if (pitched) {
          // Here `continue` leaves the switch and goes on with the next part. In a pitched view a
          // kind 1 part is drawn only for types with this flag, and then as a shadow.
          if (!(type.typeFlags2 & kShadowWhenPitched)) continue;
          place.colour = kShadowColour;  // and for the later parts
        }
        break;
      case 3:
        variant = base + 1;
        yaw = kPi / 2.0f;
        break;
      case 2:
      case 5:
      case 6:
      case 10:
      case 11:
      case 12:
      case 13:
        variant = base + 1;
        break;
      default:
        // Kinds without a case, such as 4 or 7, draw nothing.
        continue;
    }
    const int mesh = (flags & 0x40) ? picture.words16[1] : picture.words16[0];
    // Mesh numbers come from the picture data, and those beyond the unit mesh slots are skipped.
    if (mesh >= kUnitMeshSlots) continue;
    const int subset = picture.bytes8[part] & 15;
    MapMeshDraw draw;
    draw.mesh = mesh;
    draw.x = place.x;
    draw.y = place.y;
    // The low four bits name the subset, with 15 passed on as -1.
    draw.subset = subset == 15 ? -1 : subset;
    draw.scale = place.scale;
    draw.yaw = yaw;
    draw.height = place.height;
    draw.skin = MeshSkin::kPicture;
    draw.texture = picture.meshTextures[static_cast<size_t>(variant)];
    draw.variant = variant;
    draw.colour = place.colour;
    // The mark waits for the first part that passes all the checks above, so a unit with nothing
    // to draw leaves no lone disc.
    if (!marked && mark) canvas.Mesh(*mark);
    marked = true;
    canvas.Mesh(draw);
  }
}

// Returns a pointer into the world's picture table, or null for number 0 and numbers past its end;
// both walks skip such a unit.
const PictureRecord* PictureOf(const CWorld& world, const CUnitList& unit) {
  const uint16_t number = unit_draw::PictureNumber(unit);
  return number != 0 && number < world.pictures.size() ? &world.pictures[number] : nullptr;
}

// Holds references only, so it must not outlive the visit to the one hex it was built for.
struct HexContext {
  const CMapView& view;
  MapCanvas& canvas;
  const CWorld& world;
  const VisibleHex& hex;
  float zoom;
  float wrapShift;  // how far right of its own column the hex is drawn
  bool ownerMarks;  // the units' owner discs: not on the selected hex, whose ring they would cover
};

// A unit's owner disc where the hex shows them.
std::optional<MapMeshDraw> OwnerMarkOn(const HexContext& c, const CUnitList& unit, const UnitPlacement& place) {
  if (!c.ownerMarks) return std::nullopt;
  return OwnerMark(c.world, unit, place);
}

// Draws only when this hex is the capital of its owner's region. The confirmed state is compared,
// and a capital at column 0, row 0 counts as none.
void DrawStar(const HexContext& c, uint8_t owner) {
  const CWorld& world = c.world;
  const CRegion* region = world.playerSlots[owner];
  if (region == nullptr) return;
  const RegionState& state = region->confirmed;
  if ((state.capitalX == 0 && state.capitalY == 0) || state.capitalX != c.hex.column || state.capitalY != c.hex.row)
    return;
  const auto& zv = Options().zoomValues;
  // With no local region there is nobody to relate to, and class 2 stands in.
  const int relation = world.localRegion != nullptr ? world.localRegion->GetRelationClass(true, owner) : 2;
  uint32_t c1 = kRelationColours[static_cast<size_t>(std::clamp(relation, 0, 3))];
  uint32_t c2 = kSphereColours[static_cast<size_t>(std::clamp(2 - Round(-3.0 * region->sphere), 0, 4))];
  // The star fades in from half of zv[8] to the whole of it: at three quarters, 0.5 * 255 = 127.5
  // rounds to 128. DrawUnits calls this only above the half, which keeps the alpha from going
  // negative.
  if (c.zoom < zv[8]) {
    const int alpha = Round((c.zoom - zv[8] / 2.0) / (zv[8] / 2.0) * 255.0);
    c1 = WithAlpha(c1, alpha);
    c2 = WithAlpha(c2, alpha);
  }
  MapMeshDraw draw;
  draw.mesh = kFlatMeshNumber;
  draw.x = c.hex.centre.x;
  draw.y = c.view.mapHeightPx - c.hex.centre.y;
  // Grows with the zoom up to 1 and with its square root beyond, so zoom 4 gives 16 rather than
  // 32.
  draw.scale = 8.0f * (c.zoom > 1.0f ? std::sqrt(c.zoom) : c.zoom);
  draw.yaw = kPi / 2.0f;
  draw.height = -2.0f;
  // A region without a parent gets two draws of the same mesh, the sphere colour first and the
  // relation colour second. One with a parent gets a single draw in the relation colour.
  if (region->parentRegion == 0) {
    draw.skin = MeshSkin::kStarRelation;
    draw.colour = c2;
    c.canvas.Mesh(draw);
    draw.skin = MeshSkin::kNone;
    draw.colour = c1;
  } else {
    draw.skin = MeshSkin::kColour;
    draw.colour = c1;
  }
  c.canvas.Mesh(draw);
}

// A unit the placed-unit walk keeps, with what it read of it.
struct KeptUnit {
  const CUnitList* unit = nullptr;
  unit_draw::Snapshot read;
};

// Works in two steps, because the centre unit's scale depends on how many edge units there are:
// the walk sorts the hex's units into edge and centre, then the lambda places and draws them.
void DrawPlacedUnits(const HexContext& c, bool friendly) {
  std::array<KeptUnit, kEdgeSlots> edges{};
  int edgeCount = 0;
  std::optional<KeptUnit> centre, alone;
  const_cast<CWorld&>(c.world).ForEachUnitOnHex(c.hex.cellIndex, [&](CUnitList& u) {
    const unit_draw::Snapshot read = unit_draw::Read(u);
    // Held-back units are passed over unless the hex is friendly.
    if (!read.Live() || !unit_draw::Placed(read.flags) || (unit_draw::Hidden(read.flags) && !friendly)) return true;
    if (read.type->typeFlags2 & kDrawAlone) {
      alone = KeptUnit{&u, read};
      // Returning false ends the walk, as no other unit of the hex will be shown.
      return false;
    }
    if (read.slot == kHexCentrePosition) {
      // A later centre unit replaces an earlier one, so at most one is drawn.
      centre = KeptUnit{&u, read};
      return true;
    }
    edges[static_cast<size_t>(edgeCount++)] = KeptUnit{&u, read};
    // Stops once the seven entries are filled; going on would write past the array.
    return edgeCount < kEdgeSlots;
  });
  if (alone) {
    // Drops what the walk had gathered before it met the lone unit, and the zero count also feeds
    // the centre scale test below.
    edgeCount = 0;
    centre.reset();
    if (alone->read.slot == kHexCentrePosition)
      centre = alone;
    else
      edges[static_cast<size_t>(edgeCount++)] = *alone;
  }

  const auto& zv = Options().zoomValues;
  const float fade = c.view.unitFadeFactor;
  const auto draw = [&](const KeptUnit& kept, bool edge) {
    const CUnitList& u = *kept.unit;
    const PictureRecord* picture = PictureOf(c.world, u);
    if (picture == nullptr) return;
    const UnitType& type = *kept.read.type;
    // A friendly hex shows the working orders, others the confirmed ones.
    const UnitOrders& orders = unit_draw::Orders(u, friendly);
    uint32_t colour = unit_draw::InReserve(orders) ? 0x4FFFFFFFu : 0xFFFFFFFFu;
    if (unit_draw::FirstMaskWord(orders) & 0x20000000u) colour &= 0xFFFF8F8Fu;
    // The fades multiply: a reserve unit starts at 79, a fade factor of 0.5 makes that 40, and a
    // zoom halfway from zv[9] to zv[8] leaves 20. DrawUnits stops calling past zv[8], where the
    // alpha reaches 0.
    int alpha = AlphaOf(colour);
    if (fade < 1.0f && (!(type.typeFlags2 & 0x80) || (type.typeFlags2 & 0x40)) && !(type.typeFlags2 & 0x10))
      alpha = Round(alpha * static_cast<double>(fade));
    if (c.zoom > zv[9]) alpha = Round((1.0 - (c.zoom - zv[9]) / (static_cast<double>(zv[8]) - zv[9])) * alpha);
    UnitPlacement place;
    place.colour = WithAlpha(colour, alpha);
    const float classScale = ClassScale(type.classIndex);
    float scale = picture->scale;
    if (!edge) {
      // The centre unit shrinks to 0.65 unless its type has the flag and no edge units share the
      // hex.
      if (!((type.typeFlags2 & kEdgeKeepsScale) && edgeCount == 0)) scale *= 0.65f;
    } else if (!(type.typeFlags2 & kEdgeKeepsScale)) {
      scale *= classScale;
    }
    // The class scale enters here for both kinds, and a second time for edge units without the
    // flag. Class 8 with picture scale 1 gives 2 * 2 = 4 on the edge and 0.65 * 2 = 1.3 in the
    // centre, before the zoom rules.
    place.scale = ZoomScale(scale * classScale, type, c.zoom);
    place.height = edge ? 0.0f : -0.1f;
    place.edge = edge;
    // Edge slots above 5 share place 5, which keeps them off the centre entry.
    const SlotPlace& slot = kSlots[edge ? std::min<size_t>(kept.read.slot, 5) : 6];
    place.edgeYaw = slot.yaw;
    const float mapX = 18.0f * c.hex.column + slot.x + c.wrapShift + unit_draw::OffsetX(u);
    // Even columns sit half a hex higher. Slot 0 of column 3, row 2 lies at y = 44 + 7.337 =
    // 51.337, and in column 2 at 40.337.
    const float mapY = 22.0f * c.hex.row + slot.y - (c.hex.column % 2 == 0 ? 11.0f : 0.0f) + unit_draw::OffsetY(u);
    place.x = mapX;
    place.y = c.view.mapHeightPx - mapY;
    DrawParts(c.view, c.canvas, u, type, *picture, place, OwnerMarkOn(c, u, place));
  };
  // Edge units go to the canvas before the centre one.
  for (int i = 0; i < edgeCount; ++i) draw(edges[static_cast<size_t>(i)], true);
  if (centre) draw(*centre, false);
}

// Each return in the walk is true, so the hex's whole unit list is visited and there is no limit
// on how many are drawn.
void DrawUnitsInTransit(const HexContext& c, bool friendly) {
  const CWorld& world = c.world;
  const auto& zv = Options().zoomValues;
  const CRegion* local = world.localRegion;
  // Without a local region there is no viewpoint to hide units from, so fog is off.
  const bool fog = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0 && local != nullptr;
  const RegionSet partners = local != nullptr ? local->confirmed.sharingSet30.LoadShared() : RegionSet{};
  const_cast<CWorld&>(world).ForEachUnitOnHex(c.hex.cellIndex, [&](CUnitList& u) {
    const unit_draw::Snapshot read = unit_draw::Read(u);
    // Placed units belong to DrawPlacedUnits, and carried or reserve units are not shown
    // travelling.
    if (!read.Live() || unit_draw::Placed(read.flags) || unit_draw::InReserve(unit_draw::Orders(u, friendly)) ||
        read.carrier != 0)
      return true;
    if (fog && unit_draw::HiddenByFog(read, local->regionNumber, partners)) return true;
    if ((read.flags & unit_draw::kInTransit) && read.branch != 2) return true;
    const PictureRecord* picture = PictureOf(world, u);
    if (picture == nullptr) return true;
    UnitPlacement place;
    place.height = -0.1f;
    place.yawShift = -kPi;
    // Fades from full at zv[7] to nothing at zv[6], the zoom at which DrawUnits stops calling
    // this.
    if (c.zoom > zv[7])
      place.colour = WithAlpha(0xFFFFFFFFu, Round((1.0 - (c.zoom - zv[7]) / (zv[6] - zv[7])) * 255.0));
    place.scale = ZoomScale(ClassScale(read.type->classIndex) * picture->scale * 30.0f, *read.type, c.zoom);
    // The centre already belongs to the drawn copy of the hex, so no wrap shift is added here.
    place.x = c.hex.centre.x + unit_draw::OffsetX(u);
    place.y = c.view.mapHeightPx - (c.hex.centre.y + unit_draw::OffsetY(u));
    DrawParts(c.view, c.canvas, u, *read.type, *picture, place, OwnerMarkOn(c, u, place));
    return true;
  });
}

}  // namespace

void DrawUnits(const CMapView& view, MapCanvas& canvas) {
  const GameOptions& options = Options();
  const uint32_t show = options.flagWords[1];
  if (!(show & (kShowPlacedUnits | kShowUnitsInTransit))) return;
  const CWorld& world = view.TheWorld();
  const auto& zv = options.zoomValues;
  const float zoom = view.zoom;
  const bool game = view.Gui().mode != CGuiManager::kModeMapEditor;
  const HexCell* selectedCell = GameInterface().selectedHexCell;
  // Compared by cell index, so each wrapped copy of the selected hex goes without owner discs.
  const std::optional<uint32_t> selected = selectedCell ? world.map.IndexOfCell(selectedCell) : std::nullopt;
  canvas.BeginMeshes(MeshOrder::kGroundFirst);
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    // Zero for a hex drawn in its own column; otherwise the distance to the copy across the seam.
    const float wrapShift = hex.centre.x - HexCentre(hex.column, hex.row).x;
    const HexContext c{view, canvas, world, hex, zoom, wrapShift, !selected || *selected != hex.cellIndex};
    const uint8_t owner = world.map.Cell(hex.cellIndex)->LoadOwner();
    if (zoom > zv[8] * 0.5f) DrawStar(c, owner);
    const bool friendly = Friendly(world, game, owner);
    // The zoom limits match the ends of the fades inside each walk; raising one alone would let
    // the alpha go below 0.
    if ((show & kShowPlacedUnits) && zoom <= zv[8]) DrawPlacedUnits(c, friendly);
    if ((show & kShowUnitsInTransit) && zoom <= zv[6]) DrawUnitsInTransit(c, friendly);
  });
  canvas.EndMeshes();
}
