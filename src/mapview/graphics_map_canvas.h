#pragma once
// The program's map canvas: sprites go into the graphics object's sprite batch from the GUI
// manager's terrain atlas and first unit-group sheet (each cell drawn as bands trimmed to what is
// not clear in it, sprite_trim.h), meshes through the mesh draw. It keeps the
// meshes it loaded (one slot per unit mesh number, loaded on first use; a file that fails is not
// tried again) and the two symbol textures. Missing files and sheets draw nothing. A pass's meshes
// are gathered into mesh batches and drawn at its end, in the order the pass asks for.
#include <array>
#include <memory>

#include "gfx/mesh.h"
#include "gfx/mesh_batch.h"
#include "gfx/retained_sprites.h"
#include "mapview/map_canvas.h"
#include "mapview/sprite_trim.h"

class CGraphics;
class CGuiManager;

class GraphicsMapCanvas : public MapCanvas {
 public:
  GraphicsMapCanvas(CGraphics& graphics, CGuiManager& gui) : graphics_(graphics), gui_(gui) {}

  void Sprite(const HexSprite& sprite) override;
  void Quad(const FlatQuad& quad) override;
  void Picture(Texture* texture, float left, float bottom, float width, float height) override;
  void Imagery(const ImageryPiece& piece) override;
  void BeginMeshes(MeshOrder order) override;
  void Mesh(const MapMeshDraw& draw) override;
  void EndMeshes() override;
  void WantTerrainSheet() override;
  void BeginLayer(MapLayer layer, MapSheet sheet) override;
  void EndLayer() override;
  // Forgets the meshes, the textures and the layers' device buffers (before the device and the
  // texture list go).
  void Release();

 private:
  // The mesh of a number (kFlatMeshNumber: the flat symbol mesh), loaded on first use; null when
  // it has no file or the file cannot be read.
  CMesh* MeshFor(int number);
  // The batch a mesh of this number goes to in the open pass.
  MeshBatch& BatchFor(int number);

  Texture* SheetOf(MapSheet sheet) const;

  CGraphics& graphics_;
  CGuiManager& gui_;
  std::array<RetainedSprites, 3> layers_;  // by MapLayer
  RetainedSprites* openLayer_ = nullptr;
  MapSheet openSheet_ = MapSheet::kTerrain;
  struct Slot {
    std::unique_ptr<CMesh> mesh;
    bool tried = false;
  };
  std::array<Slot, kUnitMeshSlots> unitMeshes_;
  MeshOrder meshOrder_ = MeshOrder::kAsQueued;
  MeshBatch queuedMeshes_{MeshBatch::Order::kRuns};
  MeshBatch groundMeshes_{MeshBatch::Order::kByTexture};  // ground first: the flat mesh's discs and stars
  MeshBatch standingMeshes_{MeshBatch::Order::kByTexture};
  Slot flatMesh_;
  Texture* starRelation_ = nullptr;
  Texture* colour_ = nullptr;
  bool symbolsLooked_ = false;
  SpriteTrim terrainTrim_{"GRAPHICS\\TBITS.PNG"};
  SpriteTrim hexTrim_{"GRAPHICS\\UGBITS0.PNG"};
  std::array<SpriteQuad, SpriteTrim::kMostBands> quads_{};
};
