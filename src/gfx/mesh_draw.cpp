// Drawing a loaded mesh on the graphics device, one subset per material, under the matrix stack.
#include <numbers>

#include "gfx/graphics.h"
#include "gfx/mesh.h"
#include "gfx/texture.h"

ResultCode CMesh::Draw(float dx, float dy, int32_t subset, const MeshTransform& transform, Texture* overrideTexture,
                       uint32_t factor, Texture* mask) {
  CGraphics& graphics = Graphics();
  RenderDevice* device = graphics.Device();
  if (!HasMesh() || !device) return kResultFail;
  const SubsetRange range = SubsetsToDraw(subset, MaterialCount());

  MatrixStack& matrices = graphics.Matrices();
  matrices.Push();
  matrices.TranslateLocal(transform.position[0] + dx, transform.position[1] + dy, transform.position[2] + 0.1f);
  matrices.ScaleLocal(8.0f * transform.scale[0], 8.0f * transform.scale[1], 8.0f * transform.scale[2]);
  // The files stand their meshes up along y; the map lies in x and y with z towards the viewer.
  matrices.RotateYawPitchRollLocal(0.0f, -std::numbers::pi_v<float> / 2.0f, 0.0f);
  matrices.RotateYawPitchRollLocal(transform.yaw, transform.pitch, transform.roll);
  device->SetTransform(TransformState::kWorld, matrices.Top());
  device->SetRenderState(RenderState::kTextureFactor, factor);

  for (uint32_t i = range.first; i < range.end && i < subsets.size(); ++i) {
    Texture* texture = overrideTexture ? overrideTexture : MaterialTexture(i);
    if (!texture) {
      // No texture at all: the factor colour alone (times the mask's alpha).
      graphics.SetBatchTexture(nullptr, mask ? mask->DeviceTex() : nullptr, false);
      graphics.States().factorOnly.Apply(*device);
      device->DrawIndexedTriangles(vertices, indices, subsets[i].indexStart, subsets[i].indexCount);
      graphics.States().factor.Apply(*device);
      continue;
    }
    DeviceTexture* deviceTexture = texture->DeviceTex();
    if (!deviceTexture) {
      // A registered texture loads on its first renewal; pending and failed ones need no asking.
      if ((texture->flags.load() & (Texture::kLoadPending | Texture::kLoadFailed)) == 0) Texture::Invalidate(texture);
      continue;
    }
    graphics.SetBatchTexture(deviceTexture, mask ? mask->DeviceTex() : nullptr, false);
    device->DrawIndexedTriangles(vertices, indices, subsets[i].indexStart, subsets[i].indexCount);
  }
  matrices.Pop();
  return kResultOk;
}
