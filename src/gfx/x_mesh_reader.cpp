#include "gfx/x_mesh_reader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "gfx/x_text_tokens.h"

namespace {

using Kind = XTextTokens::Kind;

constexpr size_t kHeaderBytes = 16;  // "xof 0303txt 0032": magic, version, format, float size
constexpr int kMaxFrameDepth = 64;
constexpr uint32_t kNoNormal = UINT32_MAX;
constexpr uint32_t kNotYet = UINT32_MAX;
// Coordinates, normals, texture coordinates and matrix entries beyond this are refused, as are
// vertices a frame moves beyond it: within it a frame's products and cofactors stay finite however
// deep frames nest, and no later conversion meets a value out of its range.
constexpr float kMaxGeometryValue = 1.0e6f;
// What the reader may allocate for a file of n bytes: n times this, plus kBaseBudgetBytes. An
// exported mesh takes about twice its text; a file whose short references (a material named again,
// a corner index) would multiply into far more is refused.
constexpr uint64_t kBudgetBytesPerFileByte = 16;
constexpr uint64_t kBaseBudgetBytes = 1024 * 1024;
// What an entry of a map costs beside its key and value.
constexpr uint64_t kMapNodeBytes = 48;

// A transform as ".x" stores it, row by row, for row vectors: v' = v x M, the translation in the
// fourth row.
using Matrix = std::array<float, 16>;
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

using Vector3 = std::array<float, 3>;

struct XMaterial {
  MeshMaterial material;
  std::string textureFile;
};

// One mesh object as the file gives it; faces are runs of corners.
struct XMesh {
  std::vector<Vector3> positions;
  std::vector<uint32_t> faceSizes;
  std::vector<uint32_t> corners;  // position indices
  std::vector<Vector3> normals;
  std::vector<uint32_t> normalCorners;    // normal indices, one per corner; empty without normals
  std::vector<std::array<float, 2>> uvs;  // one per position; empty without
  std::vector<uint32_t> faceMaterials;    // one per face, or one for all; empty without a list
  std::vector<uint32_t> materials;        // indices into the file's materials, shared by every reference
  bool hasNormals = false, hasUvs = false, hasMaterialList = false;
};

XMaterial DefaultMaterial() {
  XMaterial white;
  white.material.diffuse = white.material.ambient = MeshColour{1, 1, 1, 1};
  white.material.specular = white.material.emissive = MeshColour{0, 0, 0, 1};
  return white;
}

class XMeshParser {
 public:
  XMeshParser(std::string_view text, CMesh& out)
      : tokens_(text), out_(out), budgetLeft_(kBaseBudgetBytes + kBudgetBytesPerFileByte * text.size()) {}

  bool Parse() {
    for (;;) {
      const XTextTokens::Token token = tokens_.Next();
      if (token.kind == Kind::kEnd) break;
      if (token.kind != Kind::kWord) return Fail("a value outside every object");
      if (token.text == "template") {
        std::string name;
        if (!OpenObject(name) || !SkipRestOfObject()) return false;
      } else if (!ReadSceneObject(token.text, 0, nullptr)) {
        return false;
      }
    }
    return Assemble();
  }

  std::string error;

 private:
  bool Fail(const char* why) {
    if (error.empty()) error = why;
    return false;
  }

  // Every element the reader keeps is paid for before it is added.
  bool Spend(uint64_t bytes) {
    if (bytes > budgetLeft_) return Fail("the mesh would take more memory than a file of its size may");
    budgetLeft_ -= bytes;
    return true;
  }

  bool ReadCount(uint32_t& value) {
    const XTextTokens::Token token = tokens_.Next();
    if (token.kind != Kind::kWord || !ParseXCount(token.text, value)) return Fail("a count expected");
    return true;
  }

  bool ReadFloats(float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const XTextTokens::Token token = tokens_.Next();
      if (token.kind != Kind::kWord || !ParseXFloat(token.text, values[i])) return Fail("a finite number expected");
    }
    return true;
  }

  bool ReadGeometry(float* values, size_t count) {
    if (!ReadFloats(values, count)) return false;
    for (size_t i = 0; i < count; ++i) {
      if (std::fabs(values[i]) > kMaxGeometryValue) return Fail("a coordinate or matrix entry out of range");
    }
    return true;
  }

  // A material given in the file, kept once however many meshes name it.
  bool AddMaterial(XMaterial material, const std::string& name, uint32_t* index) {
    if (!Spend(sizeof(XMaterial) + material.textureFile.size() + sizeof(uint32_t))) return false;
    *index = static_cast<uint32_t>(materials_.size());
    materials_.push_back(std::move(material));
    textureOfMaterial_.push_back(kNotYet);
    if (!name.empty()) {
      if (!Spend(name.size() + kMapNodeBytes)) return false;
      namedMaterials_[name] = *index;
    }
    return true;
  }

  // After an object's type: its optional name, then "{".
  bool OpenObject(std::string& name) {
    XTextTokens::Token token = tokens_.Next();
    if (token.kind == Kind::kWord) {
      name = token.text;
      token = tokens_.Next();
    }
    if (token.kind != Kind::kOpen) return Fail("an object without its opening brace");
    return true;
  }

  // After an object's "{": everything up to its "}", nested objects included.
  bool SkipRestOfObject() {
    for (int open = 1; open > 0;) {
      switch (tokens_.Next().kind) {
        case Kind::kOpen:
          ++open;
          break;
        case Kind::kClose:
          --open;
          break;
        case Kind::kEnd:
        case Kind::kBad:
          return Fail("the file ends inside an object");
        default:
          break;
      }
    }
    return true;
  }

  // The objects of the top level and of frames; a frame's matrix is only read inside a frame.
  bool ReadSceneObject(std::string_view type, int depth, Matrix* frameMatrix) {
    std::string name;
    if (!OpenObject(name)) return false;
    if (type == "Frame") return ReadFrame(depth + 1);
    if (type == "Mesh") return ReadMesh();
    if (type == "FrameTransformMatrix" && frameMatrix != nullptr) {
      return ReadGeometry(frameMatrix->data(), frameMatrix->size()) && SkipRestOfObject();
    }
    if (type == "Material") {
      XMaterial material;
      uint32_t index = 0;
      return ReadMaterial(material) && (name.empty() || AddMaterial(std::move(material), name, &index));
    }
    return SkipRestOfObject();
  }

  // A frame's meshes and inner frames are read first and moved by its matrix at its "}", so the
  // matrices apply innermost first wherever the matrix stands in the frame.
  bool ReadFrame(int depth) {
    if (depth > kMaxFrameDepth) return Fail("frames nested too deep");
    const size_t firstVertex = out_.vertices.size();
    Matrix local = kIdentity;
    for (;;) {
      const XTextTokens::Token token = tokens_.Next();
      if (token.kind == Kind::kClose) break;
      if (token.kind == Kind::kOpen) {
        if (!SkipRestOfObject()) return false;  // a reference to an object elsewhere: not instanced
        continue;
      }
      if (token.kind != Kind::kWord) return Fail("a frame ends early or holds a stray value");
      if (!ReadSceneObject(token.text, depth, &local)) return false;
    }
    return local == kIdentity || Transform(firstVertex, local);
  }

  bool ReadFaces(uint32_t count, size_t indexLimit, std::vector<uint32_t>& sizes, std::vector<uint32_t>& corners) {
    for (uint32_t face = 0; face < count; ++face) {
      uint32_t size = 0;
      if (!ReadCount(size) || !Spend(sizeof(uint32_t))) return false;
      sizes.push_back(size);
      for (uint32_t k = 0; k < size; ++k) {
        uint32_t index = 0;
        if (!ReadCount(index) || !Spend(sizeof(uint32_t))) return false;
        if (index >= indexLimit) return Fail("a face names a vertex the mesh does not have");
        corners.push_back(index);
      }
    }
    return true;
  }

  bool ReadMesh() {
    XMesh mesh;
    uint32_t count = 0;
    if (!ReadCount(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      if (!Spend(sizeof(Vector3))) return false;
      Vector3& position = mesh.positions.emplace_back();
      if (!ReadGeometry(position.data(), 3)) return false;
    }
    if (!ReadCount(count) || !ReadFaces(count, mesh.positions.size(), mesh.faceSizes, mesh.corners)) return false;
    for (;;) {
      const XTextTokens::Token token = tokens_.Next();
      if (token.kind == Kind::kClose) break;
      if (token.kind == Kind::kOpen) {
        if (!SkipRestOfObject()) return false;
        continue;
      }
      if (token.kind != Kind::kWord) return Fail("a mesh ends early or holds a stray value");
      std::string name;
      if (!OpenObject(name)) return false;
      bool read = true;
      if (token.text == "MeshNormals") {
        read = !std::exchange(mesh.hasNormals, true) ? ReadNormals(mesh) : Fail("a mesh with two normal lists");
      } else if (token.text == "MeshTextureCoords") {
        read = !std::exchange(mesh.hasUvs, true) ? ReadTextureCoords(mesh) : Fail("a mesh with two coordinate lists");
      } else if (token.text == "MeshMaterialList") {
        read = !std::exchange(mesh.hasMaterialList, true) ? ReadMaterialList(mesh)
                                                          : Fail("a mesh with two material lists");
      } else {
        read = SkipRestOfObject();
      }
      if (!read) return false;
    }
    return AddMesh(mesh);
  }

  // The normals, then for each face of the mesh a face of the same size naming them.
  bool ReadNormals(XMesh& mesh) {
    uint32_t count = 0;
    if (!ReadCount(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      if (!Spend(sizeof(Vector3))) return false;
      Vector3& normal = mesh.normals.emplace_back();
      if (!ReadGeometry(normal.data(), 3)) return false;
    }
    std::vector<uint32_t> sizes;
    if (!ReadCount(count)) return false;
    if (count != mesh.faceSizes.size()) return Fail("normal faces do not match the mesh's faces");
    if (!ReadFaces(count, mesh.normals.size(), sizes, mesh.normalCorners)) return false;
    if (sizes != mesh.faceSizes) return Fail("normal faces do not match the mesh's faces");
    return SkipRestOfObject();
  }

  bool ReadTextureCoords(XMesh& mesh) {
    uint32_t count = 0;
    if (!ReadCount(count)) return false;
    if (count != mesh.positions.size()) return Fail("texture coordinates do not match the vertices");
    for (uint32_t i = 0; i < count; ++i) {
      if (!Spend(sizeof(std::array<float, 2>))) return false;
      std::array<float, 2>& uv = mesh.uvs.emplace_back();
      if (!ReadGeometry(uv.data(), 2)) return false;
    }
    return SkipRestOfObject();
  }

  // The material count, one material index per face (or one for every face), then the materials:
  // inline, or named in braces after a material given earlier in the file.
  bool ReadMaterialList(XMesh& mesh) {
    uint32_t materialCount = 0, indexCount = 0;
    if (!ReadCount(materialCount) || !ReadCount(indexCount)) return false;
    if (indexCount != mesh.faceSizes.size() && indexCount != 1) return Fail("material indices do not match the faces");
    for (uint32_t i = 0; i < indexCount; ++i) {
      uint32_t index = 0;
      if (!ReadCount(index) || !Spend(sizeof(uint32_t))) return false;
      if (index >= materialCount) return Fail("a face names a material the list does not have");
      mesh.faceMaterials.push_back(index);
    }
    for (;;) {
      XTextTokens::Token token = tokens_.Next();
      if (token.kind == Kind::kClose) break;
      if (token.kind == Kind::kOpen) {
        token = tokens_.Next();
        const auto found = token.kind == Kind::kWord ? namedMaterials_.find(token.text) : namedMaterials_.end();
        if (found == namedMaterials_.end()) return Fail("a material named but not given before");
        if (!Spend(sizeof(uint32_t))) return false;
        mesh.materials.push_back(found->second);
        if (!SkipRestOfObject()) return false;  // the closing brace, after a GUID if there is one
        continue;
      }
      if (token.kind != Kind::kWord) return Fail("a material list ends early or holds a stray value");
      std::string name;
      if (!OpenObject(name)) return false;
      if (token.text != "Material") {
        if (!SkipRestOfObject()) return false;
        continue;
      }
      XMaterial material;
      uint32_t index = 0;
      if (!ReadMaterial(material) || !AddMaterial(std::move(material), name, &index) || !Spend(sizeof(uint32_t)))
        return false;
      mesh.materials.push_back(index);
    }
    if (mesh.materials.size() != materialCount) return Fail("a material list without all its materials");
    return true;
  }

  // Face colour (RGBA), power, specular and emissive colours (RGB), then objects of which a
  // "TextureFilename" names the texture.
  bool ReadMaterial(XMaterial& out) {
    float values[11];
    if (!ReadFloats(values, 11)) return false;
    MeshMaterial& material = out.material;
    material.diffuse = material.ambient = MeshColour{values[0], values[1], values[2], values[3]};
    material.power = values[4];
    material.specular = MeshColour{values[5], values[6], values[7], 1};
    material.emissive = MeshColour{values[8], values[9], values[10], 1};
    for (;;) {
      const XTextTokens::Token token = tokens_.Next();
      if (token.kind == Kind::kClose) return true;
      if (token.kind == Kind::kOpen) {
        if (!SkipRestOfObject()) return false;
        continue;
      }
      if (token.kind != Kind::kWord) return Fail("a material ends early or holds a stray value");
      std::string name;
      if (!OpenObject(name)) return false;
      if (token.text == "TextureFilename") {
        const XTextTokens::Token file = tokens_.Next();
        if (file.kind != Kind::kString) return Fail("a texture file name expected");
        out.textureFile = file.text;
      }
      if (!SkipRestOfObject()) return false;
    }
  }

  // The mesh's corners become vertices, one per distinct (position, normal), and its faces
  // triangles under the materials it adds.
  bool AddMesh(const XMesh& mesh) {
    const size_t materialBase = out_.materials.size();
    if (mesh.materials.empty()) {
      if (whiteMaterial_ == kNotYet && !AddMaterial(DefaultMaterial(), {}, &whiteMaterial_)) return false;
      if (!AddMeshMaterial(whiteMaterial_)) return false;
    }
    for (const uint32_t material : mesh.materials) {
      if (!AddMeshMaterial(material)) return false;
    }
    trianglesByMaterial_.resize(out_.materials.size());

    std::map<std::pair<uint32_t, uint32_t>, uint32_t> vertexOf;
    std::vector<uint32_t> face;
    size_t corner = 0;
    for (size_t f = 0; f < mesh.faceSizes.size(); ++f) {
      face.clear();
      for (uint32_t k = 0; k < mesh.faceSizes[f]; ++k, ++corner) {
        const uint32_t position = mesh.corners[corner];
        const uint32_t normal = mesh.normalCorners.empty() ? kNoNormal : mesh.normalCorners[corner];
        const auto [at, added] = vertexOf.try_emplace({position, normal}, static_cast<uint32_t>(out_.vertices.size()));
        if (added) {
          if (out_.vertices.size() >= UINT32_MAX) return Fail("too many vertices");
          if (!Spend(sizeof(MeshVertex) + kMapNodeBytes)) return false;
          MeshVertex& vertex = out_.vertices.emplace_back();
          vertex = MeshVertex{
              {mesh.positions[position][0], mesh.positions[position][1], mesh.positions[position][2]}, {0, 0, 0}, 0, 0};
          if (normal != kNoNormal)
            for (int i = 0; i < 3; ++i) vertex.normal[i] = mesh.normals[normal][i];
          if (!mesh.uvs.empty()) {
            vertex.u = mesh.uvs[position][0];
            vertex.v = mesh.uvs[position][1];
          }
        }
        face.push_back(at->second);
      }
      const size_t material = mesh.faceMaterials.empty()       ? 0
                              : mesh.faceMaterials.size() == 1 ? mesh.faceMaterials[0]
                                                               : mesh.faceMaterials[f];
      std::vector<uint32_t>& triangles = trianglesByMaterial_[materialBase + material];
      for (size_t k = 1; k + 1 < face.size(); ++k) {
        // Kept here by material, then copied into the mesh's indices.
        if (!Spend(2 * 3 * sizeof(uint32_t))) return false;
        triangles.insert(triangles.end(), {face[0], face[k], face[k + 1]});
      }
    }
    return true;
  }

  // One material of a mesh: its colours, and its texture as an index into the mesh's distinct
  // texture names, each made once however many materials name it.
  bool AddMeshMaterial(uint32_t index) {
    if (!Spend(sizeof(MeshMaterial) + sizeof(uint32_t) + sizeof(MeshSubset) + sizeof(std::vector<uint32_t>)))
      return false;
    const XMaterial& material = materials_[index];
    uint32_t& texture = textureOfMaterial_[index];
    if (texture == kNotYet) {
      texture = kNoMeshTexture;
      if (!material.textureFile.empty()) {
        std::string name = MeshTextureName(material.textureFile);
        const auto [at, added] = textureIndex_.try_emplace(name, static_cast<uint32_t>(out_.textureNames.size()));
        if (added) {
          // The name, and its key in the map of names.
          if (!Spend(2 * (sizeof(std::string) + name.size()) + kMapNodeBytes + sizeof(Texture*))) return false;
          out_.textureNames.push_back(std::move(name));
        }
        texture = at->second;
      }
    }
    out_.materials.push_back(material.material);
    out_.materialTextures.push_back(texture);
    return true;
  }

  // Positions by the matrix; normals by the inverse transpose of its 3 by 3 part (its cofactors,
  // signed by its determinant), then to unit length. False when a position leaves the range.
  bool Transform(size_t firstVertex, const Matrix& m) {
    auto a = [&m](int row, int column) { return m[static_cast<size_t>(row * 4 + column)]; };
    float cofactor[3][3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const int r0 = (i + 1) % 3, r1 = (i + 2) % 3, c0 = (j + 1) % 3, c1 = (j + 2) % 3;
        cofactor[i][j] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
      }
    }
    const float determinant = a(0, 0) * cofactor[0][0] + a(0, 1) * cofactor[0][1] + a(0, 2) * cofactor[0][2];
    const float sign = determinant < 0 ? -1.0f : 1.0f;
    for (size_t v = firstVertex; v < out_.vertices.size(); ++v) {
      MeshVertex& vertex = out_.vertices[v];
      const Vector3 p{vertex.position[0], vertex.position[1], vertex.position[2]};
      const Vector3 n{vertex.normal[0], vertex.normal[1], vertex.normal[2]};
      float length = 0;
      for (int j = 0; j < 3; ++j) {
        vertex.position[j] = p[0] * a(0, j) + p[1] * a(1, j) + p[2] * a(2, j) + a(3, j);
        vertex.normal[j] = sign * (n[0] * cofactor[0][j] + n[1] * cofactor[1][j] + n[2] * cofactor[2][j]);
        length += vertex.normal[j] * vertex.normal[j];
      }
      if (length > 0 && std::isfinite(length)) {
        const float scale = 1.0f / std::sqrt(length);
        for (float& component : vertex.normal) component *= scale;
      }
      for (const float coordinate : vertex.position) {
        if (!(std::fabs(coordinate) <= kMaxGeometryValue)) return Fail("a frame moves a vertex out of range");
      }
    }
    return true;
  }

  bool Assemble() {
    for (const std::vector<uint32_t>& triangles : trianglesByMaterial_) {
      if (out_.indices.size() + triangles.size() > UINT32_MAX) return Fail("too many triangles");
      out_.subsets.push_back(
          MeshSubset{static_cast<uint32_t>(out_.indices.size()), static_cast<uint32_t>(triangles.size())});
      out_.indices.insert(out_.indices.end(), triangles.begin(), triangles.end());
    }
    if (out_.indices.empty()) return Fail("no triangles");
    return true;
  }

  XTextTokens tokens_;
  CMesh& out_;
  uint64_t budgetLeft_;
  std::vector<XMaterial> materials_;         // every material the file gives, once
  std::vector<uint32_t> textureOfMaterial_;  // each one's index into the mesh's texture names
  std::map<std::string, uint32_t, std::less<>> namedMaterials_;
  std::map<std::string, uint32_t, std::less<>> textureIndex_;
  uint32_t whiteMaterial_ = kNotYet;  // the material of meshes without a list, added when first needed
  std::vector<std::vector<uint32_t>> trianglesByMaterial_;
};

}  // namespace

bool ReadXMesh(std::string_view bytes, CMesh& mesh, std::string& error) {
  if (bytes.size() < kHeaderBytes || bytes.substr(0, 4) != "xof ") {
    error = "not a mesh file";
    return false;
  }
  const std::string_view floatSize = bytes.substr(12, 4);
  if (bytes.substr(8, 4) != "txt " || (floatSize != "0032" && floatSize != "0064")) {
    error = "not the text form of a mesh file";
    return false;
  }
  XMeshParser parser(bytes.substr(kHeaderBytes), mesh);
  if (parser.Parse()) return true;
  error = parser.error;
  return false;
}
