/*
 * Collects quads in memory and prints them as one text mesh. Both shapes go through AddQuad, which
 * appends four vertices and one normal, so quad q owns vertices 4q to 4q + 3 and normal q. Text
 * relies on that pairing to number the faces, and it changes nothing, so shapes can still be added
 * after it.
 */
#include "support/x_mesh_text.h"

#include <cstdio>

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

}  // namespace

// Corners must come as lower left, upper left, upper right, lower right, seen from the face's
// front, because the texture coordinates are paired with them by position. Vertices are not shared
// between quads, so a box adds 24 and each face shows the whole texture.
void XMeshText::AddQuad(const std::array<std::array<float, 3>, 4>& corners, const std::array<float, 3>& normal) {
  constexpr std::array<std::array<float, 2>, 4> kUv = {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};
  for (size_t i = 0; i < 4; ++i) vertices_.push_back({corners[i], kUv[i]});
  normals_.push_back(normal);
}

void XMeshText::AddBox(float x, float y, float z, float sx, float sy, float sz) {
  // Half of each side lies on either side of the centre: x = 1 with sx = 4 gives x0 = -1 and x1 =
  // 3.
  const float x0 = x - sx / 2, x1 = x + sx / 2, y0 = y - sy / 2, y1 = y + sy / 2, z0 = z - sz / 2, z1 = z + sz / 2;
  // Each face wound clockwise seen from outside (the file's left-handed front faces).
  AddQuad({{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}}, {0, 1, 0});   // top
  AddQuad({{{x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}}}, {0, -1, 0});  // bottom
  AddQuad({{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}, {0, 0, -1});  // front
  AddQuad({{{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}}, {0, 0, 1});   // back
  AddQuad({{{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}}, {-1, 0, 0});  // left
  AddQuad({{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}, {1, 0, 0});   // right
}

void XMeshText::AddFlatSquare(float y, float side) {
  const float h = side / 2;
  // Same corner order as the top of a box, so it faces up.
  AddQuad({{{-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}}}, {0, 1, 0});
}

std::string XMeshText::Text(std::string_view name, std::string_view texture) const {
  const auto vec3 = [](const std::array<float, 3>& v) {
    return Number(v[0]) + ";" + Number(v[1]) + ";" + Number(v[2]) + ";";
  };
  const size_t quads = normals_.size();
  std::string out = "xof 0303txt 0032\n\n";
  out += "Mesh " + std::string(name) + " {\n " + std::to_string(vertices_.size()) + ";\n";
  for (size_t i = 0; i < vertices_.size(); ++i)
    out += " " + vec3(vertices_[i].position) + (i + 1 < vertices_.size() ? ",\n" : ";\n");
  out += " " + std::to_string(quads) + ";\n";
  // A face is its corner count and then its vertex indices: quad 1 is written as 4;4,5,6,7;
  for (size_t q = 0; q < quads; ++q) {
    const size_t v = q * 4;
    out += " 4;" + std::to_string(v) + "," + std::to_string(v + 1) + "," + std::to_string(v + 2) + "," +
           std::to_string(v + 3) + ";" + (q + 1 < quads ? ",\n" : ";\n");
  }
  out += " MeshNormals {\n  " + std::to_string(quads) + ";\n";
  for (size_t q = 0; q < quads; ++q) out += "  " + vec3(normals_[q]) + (q + 1 < quads ? ",\n" : ";\n");
  out += "  " + std::to_string(quads) + ";\n";
  // All four corners of a face name that face's one normal, so quad 2 gives 4;2,2,2,2; and edges
  // stay sharp.
  for (size_t q = 0; q < quads; ++q) {
    const std::string n = std::to_string(q);
    out += "  4;" + n + "," + n + "," + n + "," + n + ";" + (q + 1 < quads ? ",\n" : ";\n");
  }
  out += " }\n MeshTextureCoords {\n  " + std::to_string(vertices_.size()) + ";\n";
  for (size_t i = 0; i < vertices_.size(); ++i)
    out += "  " + Number(vertices_[i].uv[0]) + ";" + Number(vertices_[i].uv[1]) + ";" +
           (i + 1 < vertices_.size() ? ",\n" : ";\n");
  out += " }\n MeshMaterialList {\n  1;\n  " + std::to_string(quads) + ";\n  ";
  for (size_t q = 0; q < quads; ++q) out += q + 1 < quads ? "0," : "0;;\n";
  out +=
      "  Material Solid {\n   1.000000;1.000000;1.000000;1.000000;;\n   0.000000;\n"
      "   0.000000;0.000000;0.000000;;\n   0.000000;0.000000;0.000000;;\n";
  if (!texture.empty()) out += "   TextureFilename { \"" + std::string(texture) + "\"; }\n";
  out += "  }\n }\n}\n";
  return out;
}
