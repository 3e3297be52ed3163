// Drawing a loaded mesh on the null device: one indexed draw per subset that has a loaded texture or
// no texture at all (the factor colour alone), textures found on the texture list when the mesh
// loads, the matrix stack left as it was.
#include <filesystem>

#include "gfx/mesh.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "graphics_fixture.h"

namespace mesh_draw_test {

const std::filesystem::path kPanels = std::filesystem::path(VT_FIXTURE_DIR) / "meshes" / "panels.x";

class MeshDraw : public GraphicsFixture {
 protected:
  void SetUp() override {
    GraphicsFixture::SetUp();
    auto owned = std::make_unique<NullRenderDevice>(kWidth, kHeight);
    global = owned.get();
    ASSERT_EQ(Graphics().AttachDevice(std::move(owned)), kResultOk);
    ASSERT_EQ(mesh.Load(kPanels.string()), kResultOk);
  }
  void TearDown() override {
    mesh.Clear();
    FreeTextureList();
    GraphicsFixture::TearDown();
  }

  CMesh mesh;
  NullRenderDevice* global = nullptr;
  MeshTransform transform;
};

TEST_F(MeshDraw, TheMaterialTextureIsFoundAtLoadAndAnUnloadedOneDrawsNothing) {
  ASSERT_EQ(mesh.textures.size(), 1u);
  EXPECT_EQ(mesh.MaterialTexture(0), nullptr);  // the plain material names no texture
  ASSERT_NE(mesh.MaterialTexture(1), nullptr);
  EXPECT_EQ(mesh.MaterialTexture(1), Textures().FindTexture("GRAPHICS\\MESHES\\crate.DDS"));
  EXPECT_NE(mesh.MaterialTexture(1)->flags.load() & Texture::kLoadPending, 0u);  // the loader reads it

  const size_t depth = Graphics().Matrices().Depth();
  EXPECT_EQ(mesh.Draw(0, 0, kAllSubsets, transform, nullptr, 0xFFFFFFFFu, nullptr), kResultOk);
  EXPECT_EQ(global->indexedDraws, 1u) << "the plain subset in the factor colour; the unloaded one not";
  EXPECT_EQ(global->StageStateValue(0, TextureStageState::kColorArg1), stage_arg::kTexture)
      << "the texture-factor stage is back after the plain draw";
  EXPECT_EQ(Graphics().Matrices().Depth(), depth);
}

TEST_F(MeshDraw, AnOverrideTextureDrawsTheSubsetsAsked) {
  Texture* skin = Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 8, 8, false, false);
  ASSERT_NE(skin->DeviceTex(), nullptr);
  struct Case {
    int32_t subset;
    uint32_t draws;
  } cases[] = {{kAllSubsets, 2}, {0, 1}, {1, 1}, {2, 0}, {5, 0}};
  for (const Case& c : cases) {
    global->indexedDraws = 0;
    EXPECT_EQ(mesh.Draw(1, 2, c.subset, transform, skin, 0xFF808080u, nullptr), kResultOk);
    EXPECT_EQ(global->indexedDraws, c.draws) << c.subset;
  }
  CMesh empty;
  EXPECT_EQ(empty.Draw(0, 0, kAllSubsets, transform, skin, 0, nullptr), kResultFail);
}

}  // namespace mesh_draw_test
