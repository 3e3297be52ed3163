/*
 * Turns the map passes' calls into work for the graphics object. Sprites go to the sprite batch at
 * once, or into a retained layer while one is open for their sheet, and that layer is drawn at
 * EndLayer. Meshes are only queued between BeginMeshes and EndMeshes, which close and reopen 2-D
 * drawing around them, so the two calls must come in pairs. Meshes and symbol textures are fetched
 * on first use and kept until Release.
 */
#include "mapview/graphics_map_canvas.h"

#include <cstdio>

#include "gfx/graphics.h"
#include "gfx/texture.h"
#include "gui/gui_manager.h"
#include "mapview/terrain_decorations.h"

namespace {

constexpr int kSpriteBlendMode = 3;

// A texture that can draw now; one not loaded yet is asked for (once) and draws nothing.
bool Drawable(Texture* texture) {
  if (texture == nullptr) return false;
  if (texture->DeviceTex() != nullptr) return true;
  // With either flag set the texture is not asked for again, so a failed load is not repeated
  // every frame.
  if ((texture->flags.load() & (Texture::kLoadPending | Texture::kLoadFailed)) == 0) Texture::Invalidate(texture);
  return false;
}

}  // namespace

Texture* GraphicsMapCanvas::SheetOf(MapSheet sheet) const {
  switch (sheet) {
    case MapSheet::kTerrain:
      return gui_.uiTextures.terrainBits;
    case MapSheet::kEffects:
      return gui_.uiTextures.extraBits;
    case MapSheet::kHexes:
      break;
  }
  return gui_.uiTextures.unitGroupBits[0];
}

void GraphicsMapCanvas::Sprite(const HexSprite& sprite) {
  Texture* sheet = SheetOf(sprite.sheet);
  if (!Drawable(sheet)) return;
  const float left = sprite.left, right = sprite.left + sprite.size;
  const float bottom = sprite.bottom, top = sprite.bottom + sprite.size;
  // Corners run top left, bottom right, bottom left, top right, with y upwards: left 10, bottom 20
  // and size 24 give (10, 44), (34, 20), (10, 20), (34, 44).
  const QuadCorners corners = {{{left, top}, {right, bottom}, {left, bottom}, {right, top}}};
  // A layer is begun with a single texture, so a sprite from another sheet cannot join it and goes
  // to the sprite batch instead.
  if (openLayer_ != nullptr && sprite.sheet == openSheet_) {
    openLayer_->Add(corners, sprite.flipH, sprite.flipV, sprite.colour, &sprite.source);
    return;
  }
  graphics_.AddSprite(sheet, corners, 0.0f, sprite.flipH, sprite.flipV, sprite.colour, &sprite.source, kSpriteBlendMode,
                      nullptr, nullptr);
}

// End one layer before beginning the next: openLayer_ is simply replaced, and only EndLayer draws
// what was gathered.
void GraphicsMapCanvas::BeginLayer(MapLayer layer, MapSheet sheet) {
  openLayer_ = &layers_[static_cast<size_t>(layer)];
  openSheet_ = sheet;
  openLayer_->Begin(BatchTexture::Of(SheetOf(sheet)));
}

void GraphicsMapCanvas::EndLayer() {
  if (openLayer_ == nullptr) return;
  graphics_.DrawRetainedSprites(*openLayer_, kSpriteBlendMode);
  // From here on sprites go to the sprite batch again, and a second EndLayer does nothing.
  openLayer_ = nullptr;
}

void GraphicsMapCanvas::Picture(Texture* texture, float left, float bottom, float width, float height) {
  if (!Drawable(texture)) return;
  const float right = left + width, top = bottom + height;
  const QuadCorners corners = {{{left, top}, {right, bottom}, {left, bottom}, {right, top}}};
  graphics_.AddSprite(texture, corners, 0.0f, false, false, 0xFFFFFFFFu, nullptr, kSpriteBlendMode, nullptr, nullptr);
}

void GraphicsMapCanvas::Imagery(const ImageryPiece& piece) {
  if (piece.texture == nullptr) return;
  const SurfaceDesc& desc = piece.texture->Desc();
  const BatchTexture texture{piece.texture, desc.width, desc.height, 1.0f, true};
  const float right = piece.left + piece.width, top = piece.bottom + piece.height;
  const QuadCorners corners = {{{piece.left, top}, {right, piece.bottom}, {piece.left, piece.bottom}, {right, top}}};
  graphics_.AddSprite(texture, corners, 0.0f, false, false, 0xFFFFFFFFu, &piece.source, kSpriteBlendMode, nullptr,
                      BatchTexture{});
}

void GraphicsMapCanvas::Quad(const FlatQuad& quad) {
  // The batch's corner order: top left, bottom right, bottom left, top right; the shape's corners
  // run round it from the first.
  const QuadCorners corners = {
      {{quad.x[0], quad.y[0]}, {quad.x[2], quad.y[2]}, {quad.x[3], quad.y[3]}, {quad.x[1], quad.y[1]}}};
  graphics_.AddSprite(BatchTexture{}, corners, 0.0f, false, false, quad.colour, nullptr, kSpriteBlendMode, nullptr,
                      BatchTexture{});
}

// Called for its side effect alone: Drawable asks for the sheet if it is neither loaded, pending
// nor failed, and the answer is dropped.
void GraphicsMapCanvas::WantTerrainSheet() { Drawable(gui_.uiTextures.terrainBits); }

void GraphicsMapCanvas::BeginMeshes(MeshOrder order) {
  graphics_.End2D();
  meshOrder_ = order;
}

// In a pass drawn as queued all meshes share one batch, since splitting them would lose their
// order. Otherwise the flat mesh is kept apart from the rest.
MeshBatch& GraphicsMapCanvas::BatchFor(int number) {
  if (meshOrder_ == MeshOrder::kAsQueued) return queuedMeshes_;
  return number == kFlatMeshNumber ? groundMeshes_ : standingMeshes_;
}

void GraphicsMapCanvas::EndMeshes() {
  // The batches' triangles are placed on the map: the map's camera is the world transform.
  if (RenderDevice* device = graphics_.Device())
    device->SetTransform(TransformState::kWorld, graphics_.Matrices().Top());
  // The order of this list matters: ground meshes are drawn before the standing ones.
  for (MeshBatch* batch : {&queuedMeshes_, &groundMeshes_, &standingMeshes_}) batch->Draw(graphics_);
  graphics_.Begin2D();
}

// The flat mesh's number is tested first, and any other number outside the slot array gives null.
CMesh* GraphicsMapCanvas::MeshFor(int number) {
  Slot* slot = number == kFlatMeshNumber                ? &flatMesh_
               : number >= 0 && number < kUnitMeshSlots ? &unitMeshes_[static_cast<size_t>(number)]
                                                        : nullptr;
  if (slot == nullptr) return nullptr;
  if (!slot->tried) {
    // Marked before loading, so a failure leaves the slot with a null mesh that later calls return
    // at once.
    slot->tried = true;
    char name[48];
    if (number == kFlatMeshNumber)
      std::snprintf(name, sizeof name, "GRAPHICS\\MESHES\\FlatMesh.x");
    else if (number >= kTerrainMeshSlotBase)
      std::snprintf(name, sizeof name, "GRAPHICS\\MESHES\\TER%03d.x", number - kTerrainMeshSlotBase);
    else
      std::snprintf(name, sizeof name, "GRAPHICS\\MESHES\\UNIT%03d.x", number);
    auto mesh = std::make_unique<CMesh>();
    if (mesh->Load(name) == kResultOk) slot->mesh = std::move(mesh);
  }
  return slot->mesh.get();
}

void GraphicsMapCanvas::Mesh(const MapMeshDraw& draw) {
  CMesh* mesh = MeshFor(draw.mesh);
  if (mesh == nullptr) return;
  // Looked up once, found or not; a symbol that was missing stays null until Release.
  if (!symbolsLooked_) {
    starRelation_ = graphics_.FindTexture("GRAPHICS\\MESHES\\StarRel.dds");
    colour_ = graphics_.FindTexture("GRAPHICS\\MESHES\\ColTx.dds");
    symbolsLooked_ = true;
  }
  Texture* texture = nullptr;
  switch (draw.skin) {
    case MeshSkin::kNone:
      break;
    case MeshSkin::kStarRelation:
      texture = starRelation_;
      break;
    case MeshSkin::kColour:
      texture = colour_;
      break;
    case MeshSkin::kPicture:
      texture = draw.texture;
      break;
  }
  // A symbol texture that is missing draws nothing rather than an untextured star.
  if (draw.skin != MeshSkin::kNone && draw.skin != MeshSkin::kPicture && texture == nullptr) return;
  MeshTransform transform;
  transform.scale[0] = transform.scale[1] = transform.scale[2] = draw.scale;
  // A scaleY of 0 or less keeps the even scale. Road and rail pieces set it, so they come out at
  // 1.74, 1.84 and 1.74 along the three axes.
  if (draw.scaleY > 0.0f) transform.scale[1] = draw.scaleY;
  transform.yaw = draw.yaw;
  transform.position[0] = draw.x;
  transform.position[1] = draw.y;
  transform.position[2] = draw.height;
  mesh->Queue(BatchFor(draw.mesh), 0.0f, 0.0f, draw.subset, transform, texture, draw.colour, draw.mask);
}

void GraphicsMapCanvas::Release() {
  // An empty slot frees its mesh and also clears tried, so files that failed get another attempt
  // on next use.
  for (Slot& slot : unitMeshes_) slot = {};
  flatMesh_ = {};
  // These two are only forgotten, not deleted, as they were looked up through the graphics object
  // and not created here.
  starRelation_ = colour_ = nullptr;
  symbolsLooked_ = false;
  for (RetainedSprites& layer : layers_) layer.Release();
  for (MeshBatch* batch : {&queuedMeshes_, &groundMeshes_, &standingMeshes_}) batch->Release();
  openLayer_ = nullptr;
  terrainTrim_.Forget();
  hexTrim_.Forget();
}
