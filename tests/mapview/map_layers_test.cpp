// The terrain, grid and borders drawn as retained layers hand the device the very triangles the
// sprite batch would, in the same order and from the same sheets, frame after frame as hexes change;
// a still frame sends nothing, and a changed hex sends little more than its own sprites.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "map_view_fixture.h"
#include "mapview/graphics_map_canvas.h"
#include "mapview/map_pass_draws.h"

namespace map_layers_test {

constexpr uint32_t kShowGrid = 1u << 5, kShowBorders = 1u << 6;
constexpr uint32_t kWidth = 14, kHeight = 9;

// The program's canvas with its layers switched off: every sprite goes through the sprite batch.
class BatchedCanvas : public GraphicsMapCanvas {
 public:
  using GraphicsMapCanvas::GraphicsMapCanvas;
  void BeginLayer(MapLayer, MapSheet) override {}
  void EndLayer() override {}
};

class MapLayers : public MapViewFixture {
 protected:
  MapLayers() {
    world.Reset();
    Map(kWidth, kHeight, false);
    world.terrainTypes.resize(3);
    for (size_t i = 0; i < world.terrainTypes.size(); ++i) {
      TerrainType& type = world.terrainTypes[i];
      type.atlasLeft = static_cast<int32_t>(32 * i);
      type.atlasTop = 0;
      type.atlasRight = type.atlasLeft + 30;
      type.atlasBottom = 30;
    }
    for (uint32_t i = 0; i < world.map.CellCount(); ++i) {
      HexCell& cell = *world.map.Cell(i);
      cell.terrain = static_cast<uint8_t>(i % 3);
      cell.owner = static_cast<uint8_t>(i % kWidth < 5 ? 1 : i / kWidth < 4 ? 2 : 0);
    }
    Options().flagWords[1] = kShowGrid | kShowBorders;
    gui.mode = CGuiManager::kModeGame;
    gui.uiTextures.terrainBits = Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 128, 64, false, false);
    gui.uiTextures.unitGroupBits[0] =
        Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 256, 256, false, false);
    view.zoom = 1.0f;
    view.hexX0 = 0;
    view.hexX1 = static_cast<int>(kWidth);
    view.hexY0 = 0;
    view.hexY1 = static_cast<int>(kHeight);
  }
  ~MapLayers() override {
    layered.Release();
    batched.Release();
    delete gui.uiTextures.terrainBits;
    delete gui.uiTextures.unitGroupBits[0];
    gui.uiTextures.terrainBits = gui.uiTextures.unitGroupBits[0] = nullptr;
  }

  struct Drawn {
    std::vector<uint8_t> vertices;         // every drawn vertex, in order
    std::vector<DeviceTexture*> textures;  // each drawn triangle's sheet
    size_t draws = 0;
  };

  // The two passes on a canvas, as the frame runs them: what reached the device.
  Drawn Frame(GraphicsMapCanvas& canvas) {
    device->draws.clear();
    DrawVisibleHexes(view, canvas);
    DrawGridAndBorders(view, canvas);
    graphics.FlushSpriteBatch();
    Drawn drawn;
    for (const NullRenderDevice::DrawRecord& draw : device->draws) {
      drawn.vertices.insert(drawn.vertices.end(), draw.vertexBytes.begin(), draw.vertexBytes.end());
      drawn.textures.insert(drawn.textures.end(), draw.primitiveCount, draw.textures[0]);
      ++drawn.draws;
    }
    return drawn;
  }

  void ExpectSameTriangles(const char* when) {
    const Drawn expected = Frame(batched);
    const Drawn got = Frame(layered);
    ASSERT_FALSE(expected.vertices.empty()) << when;
    EXPECT_TRUE(got.vertices == expected.vertices) << when;
    EXPECT_EQ(got.textures, expected.textures) << when;
    EXPECT_EQ(got.draws, 2u) << when << ": one call a layer";
    EXPECT_GT(expected.draws, 2u) << when;
  }

  GraphicsMapCanvas layered{graphics, gui};
  BatchedCanvas batched{graphics, gui};
};

TEST_F(MapLayers, DrawTheBatchsTrianglesAsTheMapChanges) {
  ExpectSameTriangles("first frame");

  const auto sent = [&] {
    size_t bytes = 0;
    for (const NullRenderDevice::LockRecord& lock : device->locks) bytes += lock.size;
    return bytes;
  };
  device->locks.clear();
  Frame(layered);
  EXPECT_EQ(sent(), 0u) << "a still map sends nothing";

  // An editor's terrain stroke on one hex, then a border that moves with a hex's owner.
  world.map.Cell(3 * kWidth + 7)->terrain = 1;
  ExpectSameTriangles("terrain edited");
  world.map.Cell(2 * kWidth + 5)->owner = 1;
  ExpectSameTriangles("owner changed");
  device->locks.clear();
  world.map.Cell(6 * kWidth + 9)->terrain = 2;
  Frame(layered);
  EXPECT_GT(sent(), 0u);
  EXPECT_LE(sent(), 6 * CGraphics::kSpriteStride) << "one tile's sprite";

  // The view widens and narrows: the layers follow.
  view.hexX1 = 9;
  ExpectSameTriangles("narrower");
  view.hexX1 = static_cast<int>(kWidth);
  ExpectSameTriangles("wider again");
}

}  // namespace map_layers_test
