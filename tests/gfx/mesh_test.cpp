#include "gfx/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/mesh_file_check.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace {

const std::filesystem::path kPanels = std::filesystem::path(VT_FIXTURE_DIR) / "meshes" / "panels.x";

// The fixture's vertices as the file lists them (the frame adds 5 to z) and its three quads.
constexpr std::array<std::array<float, 3>, 12> kFilePositions{{
    {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1},
    {2, 0, 2}, {2, 1, 2}, {3, 1, 2}, {3, 0, 2},
    {4, 0, 3}, {4, 1, 3}, {5, 1, 3}, {5, 0, 3}}};
constexpr std::array<std::array<float, 2>, 12> kFileUvs{{
    {0, 1}, {0, 0}, {1, 0}, {1, 1},
    {0, 0.75f}, {0, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.75f},
    {0, 1}, {0, 0}, {1, 0}, {1, 1}}};
constexpr float kFrameZ = 5;

// A quad a, b, c, d of the file becomes the triangles (a, b, c) and (a, c, d), winding kept.
std::vector<int> QuadTriangles(std::initializer_list<int> quads) {
  std::vector<int> corners;
  for (int first : quads) {
    for (int k : {0, 1, 2, 0, 2, 3}) corners.push_back(first + k);
  }
  return corners;
}

// The file vertex a loaded vertex came from, by position; -1 when none matches.
int FileVertexOf(const MeshVertex& vertex) {
  for (size_t i = 0; i < kFilePositions.size(); ++i) {
    const auto& p = kFilePositions[i];
    if (vertex.position[0] == p[0] && vertex.position[1] == p[1] && vertex.position[2] == p[2] + kFrameZ) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<int> SubsetCorners(const CMesh& mesh, const MeshSubset& subset) {
  std::vector<int> corners;
  for (uint32_t i = subset.indexStart; i < subset.indexStart + subset.indexCount; ++i) {
    corners.push_back(FileVertexOf(mesh.vertices.at(mesh.indices.at(i))));
  }
  return corners;
}

TEST(MeshTest, LoadsOneSubsetPerMaterialWithTheFilesLeftHandedGeometry) {
  CMesh mesh;
  ASSERT_EQ(mesh.Load(kPanels.string()), kResultOk);
  ASSERT_TRUE(mesh.HasMesh());
  EXPECT_EQ(mesh.vertices.size(), 12u);
  EXPECT_EQ(mesh.indices.size(), 18u);
  ASSERT_EQ(mesh.MaterialCount(), 2u);
  ASSERT_EQ(mesh.subsets.size(), 2u);
  EXPECT_EQ(mesh.subsets[0].indexStart, 0u);
  EXPECT_EQ(mesh.subsets[0].indexCount, 6u);
  EXPECT_EQ(mesh.subsets[1].indexStart, 6u);
  EXPECT_EQ(mesh.subsets[1].indexCount, 12u);

  // Positions with z as written (plus the frame), the file's triangle winding, faces by material.
  EXPECT_EQ(SubsetCorners(mesh, mesh.subsets[0]), QuadTriangles({4}));
  EXPECT_EQ(SubsetCorners(mesh, mesh.subsets[1]), QuadTriangles({0, 8}));
  for (const MeshVertex& vertex : mesh.vertices) {
    const int from = FileVertexOf(vertex);
    ASSERT_GE(from, 0);
    EXPECT_EQ(vertex.u, kFileUvs[from][0]) << from;
    EXPECT_EQ(vertex.v, kFileUvs[from][1]) << from;  // v not mirrored
    EXPECT_EQ(vertex.normal[2], -1.0f) << from;
  }
}

TEST(MeshTest, CopiesMaterialsWithAmbientAsDiffuseAndNamesTheirTextures) {
  CMesh mesh;
  ASSERT_EQ(mesh.Load(kPanels.string()), kResultOk);
  ASSERT_EQ(mesh.MaterialCount(), 2u);

  const MeshMaterial& plain = mesh.materials[0];
  EXPECT_EQ(plain.diffuse, (MeshColour{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(plain.ambient, plain.diffuse);
  EXPECT_EQ(plain.specular, (MeshColour{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(plain.emissive, (MeshColour{0, 0.05f, 0, 1}));
  EXPECT_EQ(plain.power, 12.0f);
  EXPECT_EQ(mesh.textureNames[0], "");

  const MeshMaterial& crate = mesh.materials[1];
  EXPECT_EQ(crate.diffuse, (MeshColour{1, 1, 1, 0.5f}));
  EXPECT_EQ(crate.ambient, crate.diffuse);
  EXPECT_EQ(crate.power, 4.0f);
  EXPECT_EQ(mesh.textureNames[1], "GRAPHICS\\MESHES\\crate.DDS");
}

TEST(MeshTest, FindsAGamePathWrittenWithBackslashesInAnyCase) {
  TempFolder folder;
  folder.Write("Graphics/Meshes/PANELS.X", TempFolder::Read(kPanels));
  ScopedCurrentFolder current(folder.path());
  CMesh mesh;
  EXPECT_EQ(mesh.Load("GRAPHICS\\MESHES\\panels.x"), kResultOk);
  EXPECT_EQ(mesh.MaterialCount(), 2u);
}

// A binary file as the ".x" binary format lays it out: little-endian token words and values.
class BinaryX {
 public:
  BinaryX() : bytes_("xof 0303bin 0032") {}
  BinaryX& Token(uint16_t token) { return Put(token, 2); }
  BinaryX& Name(const std::string& name) {
    Token(1).Put(static_cast<uint32_t>(name.size()), 4);
    bytes_ += name;
    return *this;
  }
  BinaryX& Integers(std::initializer_list<uint32_t> values) {
    Token(6).Put(static_cast<uint32_t>(values.size()), 4);
    for (uint32_t v : values) Put(v, 4);
    return *this;
  }
  BinaryX& Floats(std::initializer_list<float> values) {
    Token(7).Put(static_cast<uint32_t>(values.size()), 4);
    for (float f : values) {
      uint32_t word;
      std::memcpy(&word, &f, 4);
      Put(word, 4);
    }
    return *this;
  }
  // One triangle with `count` claimed vertices.
  static std::string Triangle(uint32_t count) {
    return BinaryX()
        .Name("Mesh")
        .Token(0x0a)
        .Integers({count})
        .Floats({0, 0, 0, 0, 1, 0, 1, 1, 0})
        .Integers({1, 3, 0, 1, 2})
        .Token(0x0b)
        .bytes_;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  BinaryX& Put(uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string bytes_;
};

TEST(MeshTest, ReadsTheBinaryForm) {
  TempFolder folder;
  CMesh mesh;
  ASSERT_EQ(mesh.Load(folder.Write("tri.x", BinaryX::Triangle(3)).string()), kResultOk);
  EXPECT_EQ(mesh.vertices.size(), 3u);
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(mesh.MaterialCount(), 1u);  // the importer's default material
}

TEST(MeshTest, RefusesDamagedFilesAndKeepsNoMesh) {
  const std::string panels = TempFolder::Read(kPanels);
  std::string hugeCount = panels;
  hugeCount.replace(hugeCount.find("  12;"), 5, "  400000000;");
  std::string negativeCount = panels;
  negativeCount.replace(negativeCount.find("  12;"), 5, "  -1;");
  std::string compressed = panels;
  compressed.replace(8, 4, "tzip");
  const std::string binaryHugeCount = BinaryX::Triangle(400000000);
  const std::string binaryTruncated = binaryHugeCount.substr(0, 40);
  std::string unknownToken = BinaryX::Triangle(3);
  unknownToken += "\x99\x00";

  // Counts the importer would reserve memory for are refused before it runs.
  const struct {
    const char* what;
    std::string bytes;
    bool refusedBeforeImport;
  } cases[] = {
      {"empty", "", true},
      {"header only", "xof 0303txt 0032", false},
      {"not a mesh file", "this is no mesh at all", true},
      {"cut in half", panels.substr(0, panels.size() / 2), false},
      {"cut in the header", panels.substr(0, 9), true},
      {"count of four hundred million", hugeCount, true},
      {"negative count", negativeCount, true},
      {"compressed", compressed, true},
      {"binary count of four hundred million", binaryHugeCount, true},
      {"binary list cut short", binaryTruncated, true},
      {"binary unknown token", unknownToken, true},
      {"nothing but a material", panels.substr(0, panels.find("Frame")), false},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    CMesh mesh;
    ASSERT_EQ(mesh.Load(kPanels.string()), kResultOk);
    EXPECT_EQ(mesh.Load(folder.Write("bad.x", c.bytes).string()), kResultFail) << c.what;
    EXPECT_FALSE(mesh.HasMesh()) << c.what;
    EXPECT_TRUE(mesh.vertices.empty() && mesh.materials.empty() && mesh.subsets.empty()) << c.what;
    EXPECT_EQ(MeshFileLooksSound(c.bytes), !c.refusedBeforeImport) << c.what;
  }
  CMesh mesh;
  EXPECT_EQ(mesh.Load((folder.path() / "missing.x").string()), kResultFail);
}

TEST(MeshFileCheckTest, AcceptsFloatsNamesAndSmallWholeNumbers) {
  EXPECT_TRUE(MeshFileLooksSound(TempFolder::Read(kPanels)));
  EXPECT_TRUE(MeshFileLooksSound("xof 0303txt 0032\nMesh Part01 { 1; -1.0;2e3;-0; }\n// 99999999999\n"));
  EXPECT_FALSE(MeshFileLooksSound("xof 0303txt 0032\nMesh { 99999999999; }"));
  EXPECT_FALSE(MeshFileLooksSound("xof 0303txt 0032\nMesh {-7;}"));
  EXPECT_FALSE(MeshFileLooksSound("xof 0303txt 0016\nMesh { 1; }"));  // no such float size
}

TEST(MeshSubsetTest, ChoosesTheSubsetsToDraw) {
  const struct {
    int32_t subset;
    uint32_t materials;
    SubsetRange expected;
  } cases[] = {
      {kAllSubsets, 3, {0, 3}}, {0, 3, {0, 1}}, {2, 3, {2, 3}},
      {3, 3, {0, 0}},           {5, 3, {0, 0}}, {-2, 3, {0, 0}}, {kAllSubsets, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    const SubsetRange range = SubsetsToDraw(c.subset, c.materials);
    if (c.expected.empty()) {
      EXPECT_TRUE(range.empty()) << c.subset << " of " << c.materials;
    } else {
      EXPECT_EQ(range.first, c.expected.first) << c.subset;
      EXPECT_EQ(range.end, c.expected.end) << c.subset;
    }
  }
}

TEST(MeshSubsetTest, NamesMeshTexturesAfterTheirFiles) {
  const struct {
    const char* file;
    const char* texture;
  } cases[] = {
      {"crate.png", "GRAPHICS\\MESHES\\crate.DDS"},
      {"Skins\\hull.bmp", "GRAPHICS\\MESHES\\Skins\\hull.DDS"},
      {"tex.jpeg", "GRAPHICS\\MESHES\\tex..DDS"},  // the last four characters, whatever they are
      {"abc", "GRAPHICS\\MESHES\\.DDS"},
  };
  for (const auto& c : cases) EXPECT_EQ(MeshTextureName(c.file), c.texture) << c.file;
}

}  // namespace
