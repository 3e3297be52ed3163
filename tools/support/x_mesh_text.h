#pragma once
// Solid shapes for the content tools, written as text ".x" meshes the game's mesh reader reads:
// boxes and flat quads with a normal per face and texture coordinates, one material (white, and a
// texture file name when given). Numbers are written with fixed decimals, so a rerun writes the
// same bytes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class XMeshText {
 public:
  // A box centred on (x, y, z) with sides (sx, sy, sz); y is up.
  void AddBox(float x, float y, float z, float sx, float sy, float sz);
  // A flat square in the x-z plane at height y, facing up, the texture over it whole.
  void AddFlatSquare(float y, float side);
  // The whole file; `texture` empty names no texture.
  std::string Text(std::string_view name, std::string_view texture) const;

 private:
  struct Vertex {
    std::array<float, 3> position;
    std::array<float, 2> uv;
  };
  void AddQuad(const std::array<std::array<float, 3>, 4>& corners, const std::array<float, 3>& normal);

  std::vector<Vertex> vertices_;
  std::vector<std::array<float, 3>> normals_;  // one per quad
};
