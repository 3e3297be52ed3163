// The decoration passes over world imagery. The flat pass: in a first sweep the decals of each
// visible hex's decoration variant, masked to the hex, in a second the decals that lie over their
// neighbours and the hex's road and rail pieces. The 3-D pass: the variant's terrain meshes.
#include <algorithm>
#include <cstdio>

#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "mapview/friendly_hex.h"
#include "mapview/map_canvas.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "mapview/terrain_decorations.h"
#include "mapview/visible_hexes.h"
#include "world/world.h"

namespace {

constexpr int kFlatTerrainMesh = kTerrainMeshSlotBase;  // "GRAPHICS\\MESHES\\TER000.x"
constexpr float kRouteScaleX = 1.74f, kRouteScaleY = 1.84f;

// A lookup that finds nothing is remembered too: looked is set either way, so a null result is
// returned from then on without searching the texture list again each frame.
Texture* Lazy(MapFrameResources::LazyTexture& slot, const char* name) {
  if (!slot.looked) {
    slot.texture = Textures().FindTexture(name);
    slot.looked = true;
  }
  return slot.texture;
}

// Code 7 gives "-GRAPHICS\\MESHES\\TER007.DDS". Decals and the textures of the 3-D terrain meshes
// both come through here, so a code used by both shares one slot.
Texture* DecalTexture(CMapView& view, uint8_t code) {
  char name[48];
  std::snprintf(name, sizeof name, "-GRAPHICS\\MESHES\\TER%03d.DDS", code);
  return Lazy(view.frameResources.decalTextures[code], name);
}

Texture* RouteTexture(CMapView& view, const RoadPiece& piece) {
  char name[48];
  std::snprintf(name, sizeof name, "-GRAPHICS\\MESHES\\%s%d.DDS", piece.rail ? "Rail" : "Road", piece.piece);
  // Roads and rails share one array, with rails starting at 4: road piece 2 is slot 2 and rail
  // piece 2 is slot 6. A road piece number above 3 would land in a rail's slot.
  return Lazy(view.frameResources.routeTextures[static_cast<size_t>((piece.rail ? 4 : 0) + piece.piece)], name);
}

// White with the faded alpha in the top byte: alpha 0.5 at fade 0.5 gives 63.75, cut to 63, so
// 0x3FFFFFFF. Both clamps come before the shift, because a negative float has no defined
// conversion to unsigned and a value above 255 would not fit the byte.
uint32_t DecalColour(float alpha, float fade) {
  const float scaled = std::min(255.0f, alpha * fade * 255.0f);
  return static_cast<uint32_t>(std::max(0.0f, scaled)) << 24 | 0xFFFFFFu;
}

void DrawHexDecals(CMapView& view, MapCanvas& canvas, const VisibleHex& hex, const TerrainTypeRecord& terrain,
                   int variant, bool second, float fade) {
  if (!VariantHasDecals(terrain, variant)) return;
  // Kept outside the loop on purpose of carrying over: a fixed turn taken by layer 0 also holds
  // for layer 1. A layer left to the other sweep is skipped before its turn is read.
  float yaw = HexDecorationYaw(hex.column, hex.row);
  for (int l = 0; l < 2; ++l) {
    const DecorationLayer layer = DecorationLayerOf(terrain, variant, l);
    if (((layer.flags & decoration_flags::kDecalSecondSweep) != 0) != second) continue;
    if (layer.flags & decoration_flags::kDecalFixedTurn) yaw = kFixedDecorationYaw;
    MapMeshDraw draw;
    draw.mesh = kFlatTerrainMesh;
    draw.x = hex.centre.x;
    draw.y = view.mapHeightPx - hex.centre.y;
    draw.scale = layer.Scale();
    draw.yaw = yaw;
    draw.skin = MeshSkin::kPicture;
    // Code 0 means no picture of its own, and the flat mesh is still drawn. A code whose texture
    // is not found drops the layer instead.
    if (layer.decal != 0) {
      draw.texture = DecalTexture(view, layer.decal);
      if (draw.texture == nullptr) continue;
    }
    draw.colour = DecalColour(layer.DecalAlpha(), fade);
    if (!second) draw.mask = view.frameResources.hexMask;
    canvas.Mesh(draw);
  }
}

void DrawHexRoutes(CMapView& view, MapCanvas& canvas, const VisibleHex& hex, const HexCell& cell, bool game) {
  const CWorld& world = view.TheWorld();
  // The argument is false only on a friendly hex in game; in the editor it is true for every hex.
  const uint8_t flags = cell.LoadLinkFlags(!Friendly(world, game, cell.LoadOwner()));
  RoadPiece pieces[4];
  const int count = HexRoadPieces(cell, flags, pieces);
  for (int i = 0; i < count; ++i) {
    MapMeshDraw draw;
    draw.mesh = kFlatTerrainMesh;
    draw.x = hex.centre.x;
    draw.y = view.mapHeightPx - hex.centre.y;
    draw.scale = kRouteScaleX;
    draw.scaleY = kRouteScaleY;
    draw.yaw = DecorationTurn(pieces[i].turn);
    draw.skin = MeshSkin::kPicture;
    draw.texture = RouteTexture(view, pieces[i]);
    if (draw.texture == nullptr) continue;
    draw.colour = pieces[i].colour;
    canvas.Mesh(draw);
  }
}

}  // namespace

void DrawTerrainMeshes(CMapView& view, MapCanvas& canvas) {
  const CWorld& world = view.TheWorld();
  const bool game = view.Gui().mode != CGuiManager::kModeMapEditor;
  const float fade = DecorationFade(view.zoom);
  canvas.BeginMeshes(MeshOrder::kAsQueued);
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    const HexCell& cell = *world.map.Cell(hex.cellIndex);
    const size_t code = cell.TerrainIndex();
    // Leaves only this hex's callback, so the walk goes on with the next hex. The test must come
    // before the terrain record is indexed.
    if (code >= world.terrainTypes.size()) return;
    const TerrainTypeRecord& terrain = world.terrainTypes[code];
    const int variant = HexDecorationVariant(cell, terrain, game);
    float yaw = HexDecorationYaw(hex.column, hex.row);
    for (int l = 0; l < 2; ++l) {
      const DecorationLayer layer = DecorationLayerOf(terrain, variant, l);
      if (layer.mesh == 0) continue;
      if (layer.flags & decoration_flags::kMeshFixedTurn) yaw = kFixedDecorationYaw;
      // Tested after the turn is taken, so a layer with a mesh code out of range draws nothing yet
      // still passes its fixed turn on to layer 1.
      if (layer.mesh >= kTerrainMeshCodes) continue;
      MapMeshDraw draw;
      // Mesh code 12 becomes slot base + 12, which the graphics canvas turns back into TER012.x.
      draw.mesh = kTerrainMeshSlotBase + layer.mesh;
      draw.x = hex.centre.x;
      draw.y = view.mapHeightPx - hex.centre.y;
      draw.scale = layer.Scale();
      draw.yaw = yaw;
      draw.skin = MeshSkin::kPicture;
      // Unlike a decal, a mesh whose texture is not found is still queued, with a null texture.
      if (layer.meshTexture != 0) draw.texture = DecalTexture(view, layer.meshTexture);
      draw.colour = DecalColour(layer.MeshAlpha(), fade);
      if (!(layer.flags & decoration_flags::kMeshUnmasked)) draw.mask = view.frameResources.hexMask;
      canvas.Mesh(draw);
    }
  });
  canvas.EndMeshes();
}

void DrawDecorations(CMapView& view, MapCanvas& canvas, float fade) {
  const CWorld& world = view.TheWorld();
  const bool game = view.Gui().mode != CGuiManager::kModeMapEditor;
  canvas.BeginMeshes(MeshOrder::kAsQueued);
  // Two whole walks of the visible hexes, not two steps per hex: otherwise a neighbour visited
  // later would lay its first-sweep decal over one that reaches into it. This relies on the meshes
  // being drawn in the order they are queued.
  for (const bool second : {false, true}) {
    ForEachVisibleHex(view, [&](const VisibleHex& hex) {
      const HexCell& cell = *world.map.Cell(hex.cellIndex);
      const size_t code = cell.TerrainIndex();
      if (code < world.terrainTypes.size()) {
        const TerrainTypeRecord& terrain = world.terrainTypes[code];
        DrawHexDecals(view, canvas, hex, terrain, HexDecorationVariant(cell, terrain, game), second, fade);
      }
      // Outside the terrain check, so a hex with an unknown terrain code still gets its roads and
      // rails, and after the hex's own decals so that they lie on top.
      if (second) DrawHexRoutes(view, canvas, hex, cell, game);
    });
  }
  canvas.EndMeshes();
}
