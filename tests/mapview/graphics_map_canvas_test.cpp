// The program's map canvas on the null device, in a content folder of its own: unit meshes load on
// first use and draw; a missing mesh file, an unknown mesh number and a texture whose file is
// missing draw nothing and raise nothing; a draw without a texture draws in the factor colour.
#include "mapview/graphics_map_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace graphics_map_canvas_test {

const std::filesystem::path kPanels = std::filesystem::path(VT_FIXTURE_DIR) / "meshes" / "panels.x";

class GraphicsCanvas : public testing::Test {
 protected:
  GraphicsCanvas() : here_(folder_.path()) {
    std::filesystem::create_directories(folder_.path() / "GRAPHICS" / "MESHES");
    std::filesystem::copy_file(kPanels, folder_.path() / "GRAPHICS" / "MESHES" / "UNIT007.x");
    auto owned = std::make_unique<NullRenderDevice>(640, 480);
    device_ = owned.get();
    Graphics().AttachDevice(std::move(owned));
  }
  ~GraphicsCanvas() override {
    canvas.Release();
    FreeTextureList();
  }
  // The draw calls of a pass of the one mesh.
  size_t DrawsOf(const MapMeshDraw& draw) {
    canvas.BeginMeshes(MeshOrder::kAsQueued);
    device_->ForgetRecords();
    canvas.Mesh(draw);
    canvas.EndMeshes();
    return device_->draws.size();
  }

  TempFolder folder_;
  ScopedCurrentFolder here_;
  NullRenderDevice* device_ = nullptr;
  CGuiManager gui;
  GraphicsMapCanvas canvas{Graphics(), gui};
};

TEST_F(GraphicsCanvas, MissingFilesAndUnknownNumbersDrawNothing) {
  MapMeshDraw draw;
  draw.skin = MeshSkin::kNone;
  draw.mesh = 7;
  EXPECT_EQ(DrawsOf(draw), 1u) << "the plain subset in the factor colour; the other's texture file is missing";
  draw.mesh = 8;  // no file
  EXPECT_EQ(DrawsOf(draw), 0u);
  EXPECT_EQ(DrawsOf(draw), 0u) << "and it is not tried again";
  for (const int number : {kUnitMeshSlots, 5000, -7}) {
    draw.mesh = number;
    EXPECT_EQ(DrawsOf(draw), 0u) << number;
  }
  draw.mesh = kFlatMeshNumber;  // "FlatMesh.x" is missing here
  EXPECT_EQ(DrawsOf(draw), 0u);
  draw.mesh = 7;
  draw.skin = MeshSkin::kStarRelation;  // "StarRel.dds" is missing here
  EXPECT_EQ(DrawsOf(draw), 0u);

  // A picture's texture whose file is missing: asked for, refused, never drawn.
  Texture* missing = Textures().FindTexture("-GRAPHICS\\MESHES\\NOPE.DDS");
  ASSERT_NE(missing, nullptr);
  draw.skin = MeshSkin::kPicture;
  draw.texture = missing;
  EXPECT_EQ(DrawsOf(draw), 0u);
  Textures().LoadPendingTextures();
  EXPECT_NE(missing->flags.load() & Texture::kLoadFailed, 0u);
  EXPECT_EQ(DrawsOf(draw), 0u);
}

}  // namespace graphics_map_canvas_test
