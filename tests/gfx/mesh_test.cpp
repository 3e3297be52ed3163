/*
 * These tests load .x mesh texts through CMesh::Load and compare the vertices, indices, subsets
 * and materials it leaves in the object with values worked out by hand. Most start from one
 * fixture: helpers trace each loaded corner back to its place in the file, so a check does not
 * depend on how the loader numbers its vertices. Other helpers edit the fixture's text or wrap it
 * in more frames, and a temporary folder holds the results for loading. Smaller files written in
 * the tests cover shared materials, nested matrices and split vertices. The last two tests call
 * the subset and texture name functions directly, without a file.
 */
#include "gfx/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace mesh_test {

// The tests both load this file and search its text for exact substrings, spacing included, so
// reformatting the fixture breaks the cases that edit it.
const std::filesystem::path kPanels = std::filesystem::path(VT_FIXTURE_DIR) / "meshes" / "panels.x";

// The fixture's vertices as the file lists them (the frame adds 5 to z) and its three quads.
constexpr std::array<std::array<float, 3>, 12> kFilePositions{{{0, 0, 1},
                                                               {0, 1, 1},
                                                               {1, 1, 1},
                                                               {1, 0, 1},
                                                               {2, 0, 2},
                                                               {2, 1, 2},
                                                               {3, 1, 2},
                                                               {3, 0, 2},
                                                               {4, 0, 3},
                                                               {4, 1, 3},
                                                               {5, 1, 3},
                                                               {5, 0, 3}}};
// Entry i belongs to the same file vertex as kFilePositions[i], so the index FileVertexOf returns
// serves both tables.
constexpr std::array<std::array<float, 2>, 12> kFileUvs{{{0, 1},
                                                         {0, 0},
                                                         {1, 0},
                                                         {1, 1},
                                                         {0, 0.75f},
                                                         {0, 0.25f},
                                                         {0.5f, 0.25f},
                                                         {0.5f, 0.75f},
                                                         {0, 1},
                                                         {0, 0},
                                                         {1, 0},
                                                         {1, 1}}};
constexpr float kFrameZ = 5;

// A quad a, b, c, d of the file becomes the triangles (a, b, c) and (a, c, d), winding kept.
std::vector<int> QuadTriangles(std::initializer_list<int> quads) {
  std::vector<int> corners;
  for (int first : quads) {
    // A quad whose first vertex is 4 gives 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) corners.push_back(first + k);
  }
  return corners;
}

// The file vertex a loaded vertex came from, by position; -1 when none matches.
int FileVertexOf(const MeshVertex& vertex) {
  for (size_t i = 0; i < kFilePositions.size(); ++i) {
    const auto& p = kFilePositions[i];
    // Exact comparison works because the positions and the frame's shift are small whole numbers,
    // which floats hold and add without rounding. The twelve positions all differ, so at most one
    // entry can match.
    if (vertex.position[0] == p[0] && vertex.position[1] == p[1] && vertex.position[2] == p[2] + kFrameZ) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Lists a subset's corners as file vertices in drawing order, so the result can be compared with
// QuadTriangles. The checked at() calls throw on an index out of range, which fails the test
// instead of reading past the end.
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
  // One quad is two triangles, so six indices; the second material's two quads take the other
  // twelve of the eighteen.
  EXPECT_EQ(mesh.subsets[0].indexCount, 6u);
  EXPECT_EQ(mesh.subsets[1].indexStart, 6u);
  EXPECT_EQ(mesh.subsets[1].indexCount, 12u);

  // Positions with z as written (plus the frame), the file's triangle winding, faces by material.
  EXPECT_EQ(SubsetCorners(mesh, mesh.subsets[0]), QuadTriangles({4}));
  // The file gives its three faces the materials 1, 0 and 1. The quads starting at vertices 0 and
  // 8 therefore come together in the second subset, though the quad at 4 stands between them in
  // the file.
  EXPECT_EQ(SubsetCorners(mesh, mesh.subsets[1]), QuadTriangles({0, 8}));
  for (const MeshVertex& vertex : mesh.vertices) {
    const int from = FileVertexOf(vertex);
    // Stops the test on an unknown position, as -1 would otherwise index the table of texture
    // coordinates below.
    ASSERT_GE(from, 0);
    EXPECT_EQ(vertex.u, kFileUvs[from][0]) << from;
    EXPECT_EQ(vertex.v, kFileUvs[from][1]) << from;  // v not mirrored
    // The frame's shift of 5 along z is for positions only; a normal moved with it would no longer
    // have a z of -1.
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
  // A material's specular and emissive colours have three parts in the file, so the fourth part
  // expected here, 1, is filled in by the loader.
  EXPECT_EQ(plain.specular, (MeshColour{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(plain.emissive, (MeshColour{0, 0.05f, 0, 1}));
  EXPECT_EQ(plain.power, 12.0f);
  EXPECT_EQ(mesh.MaterialTextureName(0), "");

  const MeshMaterial& crate = mesh.materials[1];
  EXPECT_EQ(crate.diffuse, (MeshColour{1, 1, 1, 0.5f}));
  EXPECT_EQ(crate.ambient, crate.diffuse);
  EXPECT_EQ(crate.power, 4.0f);
  EXPECT_EQ(mesh.MaterialTextureName(1), "GRAPHICS\\MESHES\\crate.DDS");
  // Only materials that name a texture add to this list, so two materials leave one name.
  EXPECT_EQ(mesh.textureNames, std::vector<std::string>{"GRAPHICS\\MESHES\\crate.DDS"});
}

TEST(MeshTest, FindsAGamePathWrittenWithBackslashesInAnyCase) {
  TempFolder folder;
  // Both folders and the file differ in case from the path loaded below, and the separators differ
  // too, so each part of the path has to be matched without regard to case.
  folder.Write("Graphics/Meshes/PANELS.X", TempFolder::Read(kPanels));
  ScopedCurrentFolder current(folder.path());
  CMesh mesh;
  EXPECT_EQ(mesh.Load("GRAPHICS\\MESHES\\panels.x"), kResultOk);
  EXPECT_EQ(mesh.MaterialCount(), 2u);
}

// A text with one substring replaced, which must be there.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. A missing substring is recorded as a failure but the text
  // still comes back unchanged, as the ASSERT macros cannot be used in a function that returns a
  // value.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The fixture with its mesh inside `depth` frames, each holding `frameMatrix` when it is given.
std::string NestedPanels(int depth, const std::string& frameMatrix = "") {
  const std::string panels = TempFolder::Read(kPanels);
  // The text before the first "Frame" is kept once. What lies between there and the mesh is
  // dropped, and so is the last closing brace, because the loops write their own frame openings
  // and closings.
  const size_t frame = panels.find("Frame"), mesh = panels.find("Mesh Panels");
  std::string nested = panels.substr(0, frame);
  for (int i = 0; i < depth; ++i) nested += "Frame {\n" + frameMatrix;
  nested += panels.substr(mesh, panels.rfind('}') - mesh);
  for (int i = 0; i < depth; ++i) nested += "}\n";
  return nested;
}

TEST(MeshTest, RefusesDamagedFilesAndKeepsNoMesh) {
  const std::string panels = TempFolder::Read(kPanels);

  // Most cases change one place in a file that otherwise loads, so the refusal can be put down to
  // that change. Several sit just past a limit: vertex 12 where the last is 11, or 65 frames where
  // 64 still load. In the last nested case each matrix scales by 1000, which is in range alone,
  // but three of them take a vertex at x = 1 to 1,000,000,000.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", "xof 0303txt 0032"},
      {"not a mesh file", "this is no mesh at all"},
      {"cut in half", panels.substr(0, panels.size() / 2)},
      {"cut in the header", panels.substr(0, 9)},
      {"compressed", Replaced(panels, "txt ", "tzip")},
      {"binary", Replaced(panels, "txt ", "bin ")},
      {"count of four hundred million", Replaced(panels, "  12;", "  400000000;")},
      {"count past 32 bits", Replaced(panels, "  12;", "  99999999999;")},
      {"negative count", Replaced(panels, "  12;", "  -1;")},
      {"a face naming vertex 12 of 12", Replaced(panels, "4;8,9,10,11;;", "4;8,9,10,12;;")},
      {"a normal face naming normal 1 of 1", Replaced(panels, "4;0,0,0,0;;", "4;0,0,0,1;;")},
      {"a normal face of another size", Replaced(panels, "4;0,0,0,0;;", "3;0,0,0;;")},
      {"coordinates for 11 of 12 vertices",
       Replaced(panels, "MeshTextureCoords {\n   12;", "MeshTextureCoords {\n   11;")},
      {"a face naming material 2 of 2", Replaced(panels, "1,0,1;;", "1,0,2;;")},
      {"a material named but never given", Replaced(panels, "{ Plain }", "{ Missing }")},
      {"a list without all its materials", Replaced(panels, "   2;\n   3;", "   3;\n   3;")},
      {"a number that is not finite", Replaced(panels, "0.0;0.0;1.0;,", "0.0;nan;1.0;,")},
      {"an unterminated file name", Replaced(panels, "\"crate.png\";", "\"crate.png;")},
      {"frames nested 65 deep", NestedPanels(65)},
      {"a frame scaling by 3.4e38", Replaced(panels, "  1.0,0.0,0.0,0.0,", "  3.4e38,0.0,0.0,0.0,")},
      {"a frame moving by a million and one", Replaced(panels, "0.0,0.0,5.0,1.0;;", "0.0,0.0,1000001.0,1.0;;")},
      {"a vertex beyond a million", Replaced(panels, "0.0;0.0;1.0;,", "0.0;-2e6;1.0;,")},
      {"a normal beyond a million", Replaced(panels, "0.0;0.0;-1.0;;", "0.0;0.0;-1e7;;")},
      {"texture coordinates beyond a million", Replaced(panels, "0.0;1.0;, 0.0;0.0;,", "0.0;1e9;, 0.0;0.0;,")},
      {"frames within range moving a vertex beyond it",
       NestedPanels(3, "FrameTransformMatrix { 1000,0,0,0, 0,1000,0,0, 0,0,1000,0, 0,0,0,1;; }\n")},
      {"nothing but a material", panels.substr(0, panels.find("Frame"))},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    CMesh mesh;
    // A good mesh is loaded first so that the failed load has something to clear; on a fresh
    // object the checks for emptiness would prove nothing.
    ASSERT_EQ(mesh.Load(kPanels.string()), kResultOk);
    EXPECT_EQ(mesh.Load(folder.Write("bad.x", c.bytes).string()), kResultFail) << c.what;
    EXPECT_FALSE(mesh.HasMesh()) << c.what;
    EXPECT_TRUE(mesh.vertices.empty() && mesh.materials.empty() && mesh.subsets.empty()) << c.what;
  }
  CMesh mesh;
  EXPECT_EQ(mesh.Load((folder.path() / "missing.x").string()), kResultFail);
  // The deepest nesting accepted, one frame fewer than the refused case above.
  EXPECT_EQ(mesh.Load(folder.Write("deep.x", NestedPanels(64)).string()), kResultOk);
}

// One triangle whose material list holds `references` references to one material "S", whose
// texture has a name of `nameLength` characters.
std::string OneMaterialNamedAgainAndAgain(size_t references, size_t nameLength) {
  // nameLength must be at least 4, since the subtraction is unsigned and would wrap. A length of 8
  // gives "nnnn.png". The list's one face uses material 0, whatever the number of references.
  std::string file = "xof 0303txt 0032\nMaterial S { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"" +
                     std::string(nameLength - 4, 'n') + ".png\"; } }\n" +
                     "Mesh Triangle { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n MeshMaterialList { " +
                     std::to_string(references) + "; 1; 0;\n";
  for (size_t i = 0; i < references; ++i) file += "{S}";
  return file + "\n }\n}\n";
}

TEST(MeshTest, AMaterialNamedManyTimesIsSharedAndAFileMayNotTakeFarMoreThanItsSize) {
  TempFolder folder;
  // A 4 KiB texture name named by 500 materials of a mesh: kept once, not 500 times in each form.
  CMesh shared;
  ASSERT_EQ(shared.Load(folder.Write("shared.x", OneMaterialNamedAgainAndAgain(500, 4096)).string()), kResultOk);
  ASSERT_EQ(shared.MaterialCount(), 500u);
  ASSERT_EQ(shared.textureNames.size(), 1u);
  // Of the 4096 characters the last four, ".png", give way to ".DDS", which leaves 4092.
  EXPECT_EQ(shared.textureNames[0], "GRAPHICS\\MESHES\\" + std::string(4092, 'n') + ".DDS");
  for (uint32_t material = 0; material < 500; ++material) ASSERT_EQ(shared.materialTextures[material], 0u) << material;

  // Every short reference still adds a subset and a material: enough of them take more than a file
  // of their size may.
  CMesh many;
  // Each reference is the three characters "{S}", so 60000 of them come to only 180,000 bytes of
  // file.
  const std::string file = OneMaterialNamedAgainAndAgain(60000, 8);
  // Load returns the same kResultFail for every refusal, so the message on stderr is what shows
  // that the memory limit was the reason. The capture has to start before the load.
  testing::internal::CaptureStderr();
  EXPECT_EQ(many.Load(folder.Write("many.x", file).string()), kResultFail);
  const std::string traces = testing::internal::GetCapturedStderr();
  EXPECT_NE(traces.find("would take more memory than a file of its size may"), std::string::npos) << traces;
  EXPECT_FALSE(many.HasMesh());
}

// What other exporters write around the same data reads alike: templates, a header object,
// unknown objects, "#" comments, and separators and line breaks placed otherwise.
TEST(MeshTest, PassesOverTemplatesAndObjectsItDoesNotUse) {
  const std::string panels = TempFolder::Read(kPanels);
  std::string dressed = panels;
  // The template is itself called Mesh, and must not be taken for a mesh. The animation's braces
  // nest three deep, so passing over it means matching braces rather than stopping at the first
  // closing one.
  dressed.insert(dressed.find("Material Plain"),
                 "template Mesh {\n <3D82AB44-62DA-11cf-AB39-0020AF71E433>\n DWORD nVertices;\n [...]\n}\n"
                 "Header { 1; 0; 1; }\n# a comment\nAnimationSet Walk { Animation { { Root } } }\n");
  // This unknown object stands inside the mesh, where the ones above stand at the top level of the
  // file.
  dressed =
      Replaced(dressed, "  MeshTextureCoords {", "  VertexDuplicationIndices { 1; 1; 0; }\n  MeshTextureCoords {");
  // The first vertex now has spaces alone between its numbers and the second has commas, with the
  // same values as before.
  dressed = Replaced(dressed, "0.0;0.0;1.0;,\n  0.0;1.0;1.0;,", "0.0 0.0 1.0\n 0.0, 1.0, 1.0;");
  TempFolder folder;
  CMesh plain, other;
  ASSERT_EQ(plain.Load(kPanels.string()), kResultOk);
  ASSERT_EQ(other.Load(folder.Write("dressed.x", dressed).string()), kResultOk);
  EXPECT_EQ(other.indices, plain.indices);
  ASSERT_EQ(other.vertices.size(), plain.vertices.size());
  // Comparing bytes is stricter than comparing floats: 0 and -0 would count as different.
  for (size_t i = 0; i < plain.vertices.size(); ++i)
    EXPECT_EQ(std::memcmp(&other.vertices[i], &plain.vertices[i], sizeof(MeshVertex)), 0) << i;
  EXPECT_EQ(other.textureNames, plain.textureNames);
}

// A frame's matrix applies to the meshes of its inner frames after theirs; normals turn with the
// geometry and stay of unit length; a mesh without a material list gets one white material; faces
// of any size are fanned and a face of two corners draws nothing.
TEST(MeshTest, AppliesNestedFrameMatricesAndFansFaces) {
  // Each matrix is written row by row with the move in its last row, and a point is multiplied
  // from the left, so the inner frame's matrix acts first.
  const std::string file =
      "xof 0303txt 0032\n"
      "Frame Outer {\n"
      " FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 10,0,0,1;; }\n"  // 90 degrees about z, then x + 10
      " Frame Inner {\n"
      "  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,1,1;; }\n"  // twice the size, then z + 1
      "  Mesh Fan {\n"
      "   5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 0;2;0;;\n"
      "   2; 5;0,1,2,3,4;, 2;0,4;;\n"
      "   MeshNormals { 1; 3;0;0;; 2; 5;0,0,0,0,0;, 2;0,0;; }\n"
      "  }\n"
      " }\n"
      "}\n";
  TempFolder folder;
  CMesh mesh;
  ASSERT_EQ(mesh.Load(folder.Write("fan.x", file).string()), kResultOk);
  // The face of five corners becomes three triangles that all start at corner 0.
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
  ASSERT_EQ(mesh.vertices.size(), 5u);
  // (1, 1, 0): doubled and raised to (2, 2, 1), turned to (-2, 2, 1), moved to (8, 2, 1).
  EXPECT_EQ(std::vector<float>(mesh.vertices[2].position, mesh.vertices[2].position + 3),
            (std::vector<float>{8, 2, 1}));
  // The normal (3, 0, 0) is doubled to (6, 0, 0), turned to (0, 6, 0) and cut to unit length; the
  // moves along x and z leave it alone.
  EXPECT_EQ(std::vector<float>(mesh.vertices[2].normal, mesh.vertices[2].normal + 3), (std::vector<float>{0, 1, 0}));
  ASSERT_EQ(mesh.MaterialCount(), 1u);
  EXPECT_EQ(mesh.materials[0].diffuse, (MeshColour{1, 1, 1, 1}));
  EXPECT_EQ(mesh.MaterialTextureName(0), "");
}

// A corner whose normal differs from another corner's at the same position gets a vertex of its
// own, as the device needs one normal per vertex.
TEST(MeshTest, SplitsAVertexWhoseCornersHaveDifferentNormals) {
  const std::string file =
      "xof 0303txt 0032\n"
      "Mesh Fold {\n"
      " 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;1;;\n"
      " 2; 3;0,1,2;, 3;0,2,3;;\n"
      " MeshNormals { 2; 0;0;-1;, 0;-1;0;; 2; 3;0,0,0;, 3;1,1,1;; }\n"
      "}\n";
  TempFolder folder;
  CMesh mesh;
  ASSERT_EQ(mesh.Load(folder.Write("fold.x", file).string()), kResultOk);
  // Vertices 0 and 2 are used by both faces, each time with another normal, so the four positions
  // become six vertices.
  EXPECT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  // Vertex 3 is the second face's copy of file vertex 0, with that face's normal (0, -1, 0).
  EXPECT_EQ(mesh.vertices[3].position[0], 0.0f);
  EXPECT_EQ(mesh.vertices[3].normal[1], -1.0f);
}

// A range runs from first up to but not including end, so subset 2 of 3 is {2, 3}. A number past
// the last material, or a negative one such as -2, draws nothing rather than falling back to all
// subsets.
TEST(MeshSubsetTest, ChoosesTheSubsetsToDraw) {
  const struct {
    int32_t subset;
    uint32_t materials;
    SubsetRange expected;
  } cases[] = {
      {kAllSubsets, 3, {0, 3}}, {0, 3, {0, 1}},  {2, 3, {2, 3}},           {3, 3, {0, 0}},
      {5, 3, {0, 0}},           {-2, 3, {0, 0}}, {kAllSubsets, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    const SubsetRange range = SubsetsToDraw(c.subset, c.materials);
    // For an empty range only emptiness is checked, so its bounds may be any equal pair.
    if (c.expected.empty()) {
      EXPECT_TRUE(range.empty()) << c.subset << " of " << c.materials;
    } else {
      EXPECT_EQ(range.first, c.expected.first) << c.subset;
      EXPECT_EQ(range.end, c.expected.end) << c.subset;
    }
  }
}

// The last four characters are cut without looking for a dot: "tex.jpeg" loses "jpeg" and keeps
// its dot, and "abc", being shorter than four, loses everything. A folder in the name is kept.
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

}  // namespace mesh_test
