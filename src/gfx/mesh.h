#pragma once
// A ".x" mesh, loaded into memory: vertices with position, normal and texture coordinates, 32-bit
// triangle indices grouped into one subset per material, the materials, and the distinct textures
// they name (each named once, however many materials share it). Direct3D's conventions
// are kept as the file has them: left-handed coordinates, clockwise front faces, v growing
// downwards. Drawing belongs to the graphics device.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/mesh_vertex.h"
#include "platform/result_codes.h"

struct MeshColour {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const MeshColour&, const MeshColour&) = default;
};

struct MeshMaterial {
  MeshColour diffuse;
  MeshColour ambient;  // always the diffuse colour
  MeshColour specular;
  MeshColour emissive;
  float power = 0;
};

// The triangles of one material: indices[indexStart, indexStart + indexCount).
struct MeshSubset {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// The subsets a draw covers: [first, end).
struct SubsetRange {
  uint32_t first = 0;
  uint32_t end = 0;
  bool empty() const { return first >= end; }
};

inline constexpr int32_t kAllSubsets = -1;
// A material's texture index when it names no texture.
inline constexpr uint32_t kNoMeshTexture = UINT32_MAX;

// -1 draws every subset from 0; any other value that subset alone, or nothing when it is not below
// the material count.
SubsetRange SubsetsToDraw(int32_t subset, uint32_t materialCount);

// "GRAPHICS\\MESHES\\" + the file name with its last four characters (its extension) replaced by
// ".DDS"; a name of four characters or fewer is replaced whole.
std::string MeshTextureName(std::string_view textureFile);

class MeshBatch;
class Texture;

// Where and how a mesh is drawn: scale x, y, z; yaw, pitch, roll; position x, y, z.
struct MeshTransform {
  float scale[3] = {1, 1, 1};
  float yaw = 0, pitch = 0, roll = 0;
  float position[3] = {0, 0, 0};
};

class CMesh {
 public:
  // The largest mesh file read.
  static constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;

  // Reads a text ".x" file (a game path) with the project's own reader (gfx/x_mesh_reader.h).
  // kResultFail, traced, for a missing, empty, oversized, binary, truncated or corrupt file, which
  // leaves the mesh empty.
  ResultCode Load(std::string_view name);
  void Clear();
  // Queues a subset (kAllSubsets: every one) into the batch at the transform moved by (dx, dy), with
  // the override texture or each material's own and the mask's alpha, coloured by `colour`. A
  // subset with no texture at all goes in its colour alone; one whose texture is not loaded yet is
  // left out (and its load asked for). kResultFail without a mesh.
  ResultCode Queue(MeshBatch& batch, float dx, float dy, int32_t subset, const MeshTransform& transform,
                   Texture* overrideTexture, uint32_t colour, Texture* mask) const;
  bool HasMesh() const { return !indices.empty(); }
  uint32_t MaterialCount() const { return static_cast<uint32_t>(materials.size()); }
  // A material's texture name ("" for none) and texture (null for none, or before the mesh loaded).
  std::string_view MaterialTextureName(uint32_t material) const;
  Texture* MaterialTexture(uint32_t material) const;

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MeshSubset> subsets;  // one per material
  std::vector<MeshMaterial> materials;
  std::vector<uint32_t> materialTextures;  // one per material: its index in textureNames, or kNoMeshTexture
  std::vector<std::string> textureNames;   // the distinct textures the materials name
  std::vector<Texture*> textures;          // one per texture name, found on the texture list when loaded
};
