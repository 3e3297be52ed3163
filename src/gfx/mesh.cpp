/*
 * Fills a mesh from a ".x" file and answers lookups on it. A material reaches its texture in two
 * steps: materialTextures gives an index, which serves both textureNames and the parallel textures
 * array.
 */
#include "gfx/mesh.h"

#include "gfx/graphics.h"
#include "gfx/x_mesh_reader.h"
#include "platform/debug_trace.h"
#include "platform/files.h"

SubsetRange SubsetsToDraw(int32_t subset, uint32_t materialCount) {
  if (subset == kAllSubsets) return SubsetRange{0, materialCount};
  // The negative test comes first, as the cast would turn -2 into a huge unsigned number.
  if (subset < 0 || static_cast<uint32_t>(subset) >= materialCount) return SubsetRange{};
  return SubsetRange{static_cast<uint32_t>(subset), static_cast<uint32_t>(subset) + 1};
}

std::string MeshTextureName(std::string_view textureFile) {
  // "rock.bmp" keeps "rock"; a name of four characters keeps nothing, and the test stops the
  // subtraction wrapping below zero.
  const size_t keep = textureFile.size() > 4 ? textureFile.size() - 4 : 0;
  return "GRAPHICS\\MESHES\\" + std::string(textureFile.substr(0, keep)) + ".DDS";
}

std::string_view CMesh::MaterialTextureName(uint32_t material) const {
  // kNoMeshTexture is the largest uint32_t, so the second bound also catches materials without a
  // texture.
  if (material >= materialTextures.size() || materialTextures[material] >= textureNames.size()) return {};
  return textureNames[materialTextures[material]];
}

Texture* CMesh::MaterialTexture(uint32_t material) const {
  if (material >= materialTextures.size() || materialTextures[material] >= textures.size()) return nullptr;
  return textures[materialTextures[material]];
}

void CMesh::Clear() {
  vertices.clear();
  indices.clear();
  subsets.clear();
  materials.clear();
  materialTextures.clear();
  textureNames.clear();
  textures.clear();
}

ResultCode CMesh::Load(std::string_view name) {
  Clear();
  const std::optional<std::vector<char>> bytes = platform::ReadFileBytes(platform::ResolvePath(name), kMaxFileBytes);
  if (!bytes) return kResultFail;
  std::string error;
  if (!ReadXMesh(std::string_view(bytes->data(), bytes->size()), *this, error)) {
    DebugTrace("mesh \"%.*s\" refused: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
    // Drops whatever the reader had stored before it failed.
    Clear();
    return kResultFail;
  }
  // Found now, so the background loader reads the textures before the mesh is first drawn.
  for (const std::string& textureName : textureNames) textures.push_back(Graphics().FindTexture(textureName.c_str()));
  return kResultOk;
}
