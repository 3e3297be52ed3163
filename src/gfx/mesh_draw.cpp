// Queuing a loaded mesh into a mesh batch, one subset per material: its triangles moved to their
// place on the map and coloured, as the batch draws them.
#include <cstring>
#include <glm/vec4.hpp>
#include <numbers>

#include "gfx/graphics.h"
#include "gfx/matrix_stack.h"
#include "gfx/mesh.h"
#include "gfx/mesh_batch.h"
#include "gfx/texture.h"

namespace {

const MeshVertex kNoVertex{};  // in place of an index past the vertices

// Where the mesh's own coordinates lie on the map.
glm::mat4 PlaceOf(float dx, float dy, const MeshTransform& transform) {
  MatrixStack place;
  place.TranslateLocal(transform.position[0] + dx, transform.position[1] + dy, transform.position[2] + 0.1f);
  place.ScaleLocal(8.0f * transform.scale[0], 8.0f * transform.scale[1], 8.0f * transform.scale[2]);
  // The files stand their meshes up along y; the map lies in x and y with z towards the viewer.
  place.RotateYawPitchRollLocal(0.0f, -std::numbers::pi_v<float> / 2.0f, 0.0f);
  place.RotateYawPitchRollLocal(transform.yaw, transform.pitch, transform.roll);
  return place.Top();
}

// The texture a subset draws with (null: its colour alone); false when it cannot draw yet.
bool SubsetTexture(Texture* texture, DeviceTexture*& device) {
  device = nullptr;
  if (texture == nullptr) return true;
  device = texture->DeviceTex();
  if (device != nullptr) return true;
  // A registered texture loads on its first renewal; pending and failed ones need no asking.
  if ((texture->flags.load() & (Texture::kLoadPending | Texture::kLoadFailed)) == 0) Texture::Invalidate(texture);
  return false;
}

}  // namespace

ResultCode CMesh::Queue(MeshBatch& batch, float dx, float dy, int32_t subset, const MeshTransform& transform,
                        Texture* overrideTexture, uint32_t colour, Texture* mask) const {
  if (!HasMesh()) return kResultFail;
  const SubsetRange range = SubsetsToDraw(subset, MaterialCount());
  const glm::mat4 place = PlaceOf(dx, dy, transform);
  DeviceTexture* maskTexture = mask != nullptr ? mask->DeviceTex() : nullptr;
  for (uint32_t i = range.first; i < range.end && i < subsets.size(); ++i) {
    DeviceTexture* texture = nullptr;
    if (!SubsetTexture(overrideTexture ? overrideTexture : MaterialTexture(i), texture)) continue;
    const MeshSubset& part = subsets[i];
    if (static_cast<uint64_t>(part.indexStart) + part.indexCount > indices.size()) continue;
    const uint32_t corners = part.indexCount / 3 * 3;
    uint8_t* out = batch.Extend(texture, maskTexture, corners);
    for (uint32_t k = 0; k < corners; ++k, out += CGraphics::kSpriteStride) {
      const uint32_t index = indices[part.indexStart + k];
      const MeshVertex& v = index < vertices.size() ? vertices[index] : kNoVertex;
      const glm::vec4 at = place * glm::vec4(v.position[0], v.position[1], v.position[2], 1.0f);
      // The sprite layout: position, colour, then the texture's coordinates twice (the mask reads
      // the first pair).
      const float values[8] = {at.x, at.y, at.z, 0.0f, v.u, v.v, v.u, v.v};
      std::memcpy(out, values, sizeof values);
      std::memcpy(out + 12, &colour, 4);
    }
  }
  return kResultOk;
}
