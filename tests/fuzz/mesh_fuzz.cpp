// ".x" meshes from outside: the project's own reader checks every count, index and number before
// use; a mesh it gives is drawn on the null device, whole and one subset at a time.
#include <cstddef>
#include <cstdint>

#include "fuzz_graphics.h"
#include "fuzz_input.h"
#include "gfx/graphics.h"
#include "gfx/mesh.h"
#include "gfx/mesh_batch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpNullDevice();  // no interface sheets: each input frees the texture list
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ScratchFolder() / "fuzz.x";
  WriteInputFile(file, data, size);
  CMesh mesh;
  if (mesh.Load(file.string()) == kResultOk) {
    Texture* skin = Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 4, 4, false, false);
    const MeshTransform transform;
    MeshBatch batch(MeshBatch::Order::kByTexture);
    mesh.Queue(batch, 0, 0, kAllSubsets, transform, skin, 0xFFFFFFFFu, nullptr);
    for (int32_t subset = 0; subset <= static_cast<int32_t>(mesh.MaterialCount()); ++subset)
      mesh.Queue(batch, 1, 2, subset, transform, skin, 0xFF808080u, nullptr);
    batch.Draw(Graphics());
  }
  EndFuzzFrame();
  mesh.Clear();
  FreeTextureList();  // the textures the mesh named, so the list does not grow from input to input
  return 0;
}
