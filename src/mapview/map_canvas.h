#pragma once
// What the map's drawing passes hand to the graphics layer: flat sprites from the terrain atlas or
// the map atlas, placed in scene coordinates (map x, y upwards), and meshes (the flat symbol mesh or
// a unit mesh by number). The passes work out which cell, where and in what colour; the canvas
// only draws. The program's canvas (graphics_map_canvas.h) draws through the device; tests record.
#include <cstdint>

#include "platform/main_window.h"

class DeviceTexture;
class Texture;

// The sprite sheets the passes draw from.
enum class MapSheet : uint8_t {
  kTerrain,  // "-GRAPHICS\\TBITS.PNG": one cell per terrain type
  kHexes,    // "GRAPHICS\\UGBITS0.PNG": grid, borders, highlights, overlay fills and symbols
  kEffects,  // "GRAPHICS\\EBITS.PNG": the frames of the map effects
};

// A square sprite: its cell, its lower left corner in the scene (x = map x, y = map height - map y)
// and its side in map pixels; flipH and flipV mirror the cell.
struct HexSprite {
  MapSheet sheet = MapSheet::kHexes;
  platform::Rect source{};
  float left = 0.0f, bottom = 0.0f, size = 30.0f;
  uint32_t colour = 0xFFFFFFFFu;
  bool flipH = false, flipV = false;
};

// A piece of the world imagery: the source rectangle of a texture (in its texels) stretched over a
// rectangle of the scene (left, bottom, width, height), in white.
struct ImageryPiece {
  DeviceTexture* texture = nullptr;
  platform::Rect source{};
  float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
};

// A flat four-cornered shape of one colour without a texture (the route lines, the band box's
// bars): its corners in the scene (x = map x, y upwards), in order around it.
struct FlatQuad {
  float x[4] = {}, y[4] = {};
  uint32_t colour = 0xFFFFFFFFu;
};

// Where a mesh's texture comes from: none (the factor colour alone), one of the two symbol
// textures, or a texture of the unit's picture.
enum class MeshSkin : uint8_t { kNone, kStarRelation, kColour, kPicture };

inline constexpr int kFlatMeshNumber = -1;   // "GRAPHICS\\MESHES\\FlatMesh.x"
inline constexpr int kUnitMeshSlots = 1280;  // unit meshes "GRAPHICS\\MESHES\\UNIT%03d.x" below this,
                                             // from kTerrainMeshSlotBase the terrain meshes

// One mesh draw: the mesh, its place in the scene, the subset (-1 all), scale (scaleY, when above
// 0, along the map's y instead), yaw and height, the texture, the factor colour and the mask whose
// alpha cuts it (none: whole).
struct MapMeshDraw {
  int mesh = kFlatMeshNumber;
  float x = 0.0f, y = 0.0f;
  int32_t subset = -1;
  float scale = 1.0f;
  float scaleY = 0.0f;
  float yaw = 0.0f;
  float height = 0.0f;
  MeshSkin skin = MeshSkin::kNone;
  Texture* texture = nullptr;  // kPicture: the picture's texture (may be null: then untextured)
  int variant = 0;             // kPicture: which of the picture's four textures
  uint32_t colour = 0xFFFFFFFFu;
  Texture* mask = nullptr;
};

// The order a pass's meshes must keep. Flat pieces laid on one another (decals, roads) are drawn
// exactly as queued. Units may be drawn ground first: the owners' discs and the capitals' stars
// under everything that stands on them, then the rest gathered by texture (fewer draw calls; where
// translucent edges of two units overlap they blend in another order).
enum class MeshOrder : uint8_t { kAsQueued, kGroundFirst };

// Runs of sprites that stay mostly the same from frame to frame, each from one sheet: a canvas may
// keep them on the device and send again only what changed.
enum class MapLayer : uint8_t { kTerrain, kGridAndBorders, kEmptyHexOverlays };

class MapCanvas {
 public:
  virtual ~MapCanvas() = default;
  virtual void Sprite(const HexSprite& sprite) = 0;
  virtual void Quad(const FlatQuad& quad) = 0;
  // A picture stretched over a rectangle of the scene (left, bottom, width, height), whole.
  virtual void Picture(Texture* texture, float left, float bottom, float width, float height) = 0;
  virtual void Imagery(const ImageryPiece& piece) = 0;
  // Meshes are drawn between BeginMeshes (depth test on) and EndMeshes (back to the flat states), in
  // the order given; a canvas may draw them at EndMeshes.
  virtual void BeginMeshes(MeshOrder) {}
  virtual void Mesh(const MapMeshDraw& draw) = 0;
  virtual void EndMeshes() {}
  // The sprites of the sheet between BeginLayer and EndLayer form the layer; they are drawn in their
  // order at EndLayer, after what came before.
  virtual void BeginLayer(MapLayer, MapSheet) {}
  virtual void EndLayer() {}
  // Asks for the terrain atlas to be loaded when it is not yet (it is registered, not loaded).
  virtual void WantTerrainSheet() {}
};
