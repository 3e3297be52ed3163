#pragma once
// A ".x" mesh, loaded into memory: vertices with position, normal and texture coordinates, 32-bit
// triangle indices grouped into one subset per material, and the materials. Direct3D's conventions
// are kept as the file has them: left-handed coordinates, clockwise front faces, v growing
// downwards. Drawing belongs to the graphics device.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"

struct MeshVertex {
  float position[3];
  float normal[3];  // zero when the file has none
  float u, v;
};
static_assert(sizeof(MeshVertex) == 32);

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

// -1 draws every subset from 0; any other value that subset alone, or nothing when it is not below
// the material count.
SubsetRange SubsetsToDraw(int32_t subset, uint32_t materialCount);

// "GRAPHICS\\MESHES\\" + the file name with its last four characters (its extension) replaced by
// ".DDS"; a name of four characters or fewer is replaced whole.
std::string MeshTextureName(std::string_view textureFile);

class CMesh {
 public:
  // The largest mesh file read.
  static constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;

  // Reads a ".x" file (text or binary; a game path). kResultFail for a missing, empty, oversized,
  // truncated or corrupt file, which leaves the mesh empty.
  ResultCode Load(std::string_view name);
  void Clear();
  bool HasMesh() const { return !indices.empty(); }
  uint32_t MaterialCount() const { return static_cast<uint32_t>(materials.size()); }

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MeshSubset> subsets;          // one per material
  std::vector<MeshMaterial> materials;
  std::vector<std::string> textureNames;    // one per material; empty where it names no texture
};
