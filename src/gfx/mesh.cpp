#include "gfx/mesh.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <limits>

#include "gfx/graphics.h"
#include "gfx/mesh_file_check.h"
#include "platform/files.h"

namespace {

MeshColour ColourOf(const aiMaterial& material, const char* key, unsigned type, unsigned index) {
  aiColor4D colour(0, 0, 0, 0);
  if (material.Get(key, type, index, colour) != AI_SUCCESS) return MeshColour{};
  return MeshColour{colour.r, colour.g, colour.b, colour.a};
}

// The file a material names: its diffuse texture, else the first texture of any kind.
std::string TextureFileOf(const aiMaterial& material) {
  aiString file;
  if (material.GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS) return file.C_Str();
  for (int type = aiTextureType_NONE + 1; type <= AI_TEXTURE_TYPE_MAX; ++type) {
    if (material.GetTexture(static_cast<aiTextureType>(type), 0, &file) == AI_SUCCESS) return file.C_Str();
  }
  return {};
}

MeshMaterial MaterialOf(const aiMaterial& material) {
  MeshMaterial out;
  out.diffuse = ColourOf(material, AI_MATKEY_COLOR_DIFFUSE);
  out.ambient = out.diffuse;
  out.specular = ColourOf(material, AI_MATKEY_COLOR_SPECULAR);
  out.emissive = ColourOf(material, AI_MATKEY_COLOR_EMISSIVE);
  float power = 0;
  if (material.Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) out.power = power;
  return out;
}

// Appends one imported mesh's triangles; false when an index or the total size does not fit.
bool AppendTriangles(const aiMesh& source, CMesh& mesh) {
  const uint64_t base = mesh.vertices.size();
  if (base + source.mNumVertices > std::numeric_limits<uint32_t>::max()) return false;
  for (unsigned i = 0; i < source.mNumVertices; ++i) {
    MeshVertex vertex{};
    vertex.position[0] = source.mVertices[i].x;
    vertex.position[1] = source.mVertices[i].y;
    vertex.position[2] = source.mVertices[i].z;
    if (source.mNormals != nullptr) {
      vertex.normal[0] = source.mNormals[i].x;
      vertex.normal[1] = source.mNormals[i].y;
      vertex.normal[2] = source.mNormals[i].z;
    }
    if (source.mTextureCoords[0] != nullptr) {
      vertex.u = source.mTextureCoords[0][i].x;
      vertex.v = source.mTextureCoords[0][i].y;
    }
    mesh.vertices.push_back(vertex);
  }
  for (unsigned f = 0; f < source.mNumFaces; ++f) {
    const aiFace& face = source.mFaces[f];
    if (face.mNumIndices != 3) continue;  // points and lines left over by the triangulation
    for (unsigned k = 0; k < 3; ++k) {
      if (face.mIndices[k] >= source.mNumVertices) return false;
      mesh.indices.push_back(static_cast<uint32_t>(base + face.mIndices[k]));
    }
  }
  return true;
}

// The scene's meshes as one vertex and index array, the triangles of each material together, in
// material order.
bool Flatten(const aiScene& scene, CMesh& mesh) {
  for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
    MeshSubset subset;
    subset.indexStart = static_cast<uint32_t>(mesh.indices.size());
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
      const aiMesh& source = *scene.mMeshes[i];
      if (source.mMaterialIndex == m && !AppendTriangles(source, mesh)) return false;
    }
    subset.indexCount = static_cast<uint32_t>(mesh.indices.size()) - subset.indexStart;
    mesh.subsets.push_back(subset);
    mesh.materials.push_back(MaterialOf(*scene.mMaterials[m]));
    const std::string textureFile = TextureFileOf(*scene.mMaterials[m]);
    mesh.textureNames.push_back(textureFile.empty() ? std::string() : MeshTextureName(textureFile));
  }
  return !mesh.indices.empty();
}

const aiScene* Import(Assimp::Importer& importer, const std::vector<char>& bytes) {
  if (importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "x") == nullptr) return nullptr;
  // The importer turns ".x" data right-handed (z, winding and v mirrored); mirroring again gives
  // back the file's own left-handed values before anything else looks at them.
  if (importer.ApplyPostProcessing(aiProcess_ConvertToLeftHanded) == nullptr) return nullptr;
  // Frames' transforms applied and meshes of one material merged, as one mesh object holds them.
  return importer.ApplyPostProcessing(aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                      aiProcess_PreTransformVertices | aiProcess_ValidateDataStructure);
}

}  // namespace

SubsetRange SubsetsToDraw(int32_t subset, uint32_t materialCount) {
  if (subset == kAllSubsets) return SubsetRange{0, materialCount};
  if (subset < 0 || static_cast<uint32_t>(subset) >= materialCount) return SubsetRange{};
  return SubsetRange{static_cast<uint32_t>(subset), static_cast<uint32_t>(subset) + 1};
}

std::string MeshTextureName(std::string_view textureFile) {
  const size_t keep = textureFile.size() > 4 ? textureFile.size() - 4 : 0;
  return "GRAPHICS\\MESHES\\" + std::string(textureFile.substr(0, keep)) + ".DDS";
}

void CMesh::Clear() {
  vertices.clear();
  indices.clear();
  subsets.clear();
  materials.clear();
  textureNames.clear();
  textures.clear();
}

ResultCode CMesh::Load(std::string_view name) {
  Clear();
  const std::optional<std::vector<char>> bytes = platform::ReadFileBytes(platform::ResolvePath(name), kMaxFileBytes);
  if (!bytes || !MeshFileLooksSound(std::string_view(bytes->data(), bytes->size()))) return kResultFail;
  Assimp::Importer importer;
  const aiScene* scene = Import(importer, *bytes);
  if (scene == nullptr || !Flatten(*scene, *this)) {
    Clear();
    return kResultFail;
  }
  // Found now, so the background loader reads the textures before the mesh is first drawn.
  for (const std::string& textureName : textureNames)
    textures.push_back(textureName.empty() ? nullptr : Graphics().FindTexture(textureName.c_str()));
  return kResultOk;
}
