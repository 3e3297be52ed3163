// Queuing a loaded mesh into a mesh batch: each subset with a loaded texture, or none at all (its
// colour alone), goes in as sprite vertices placed on the map; textures are found on the texture
// list when the mesh loads. The batch's two orders: runs that keep the order queued, or one group a
// texture and mask in the order they first came; each group drawn in one call.
#include <cstring>
#include <filesystem>

#include "gfx/mesh.h"
#include "gfx/mesh_batch.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "graphics_fixture.h"

namespace mesh_draw_test {

const std::filesystem::path kPanels = std::filesystem::path(VT_FIXTURE_DIR) / "meshes" / "panels.x";

size_t VerticesOf(const MeshBatch& batch) {
  size_t count = 0;
  for (const MeshBatch::Group& group : batch.Groups()) count += group.vertices.size() / CGraphics::kSpriteStride;
  return count;
}

// The floats of vertex i of a group.
std::array<float, 8> VertexOf(const MeshBatch::Group& group, size_t i) {
  std::array<float, 8> values;
  std::memcpy(values.data(), group.vertices.data() + i * CGraphics::kSpriteStride, sizeof values);
  return values;
}

class MeshDraw : public GraphicsFixture {
 protected:
  void SetUp() override {
    GraphicsFixture::SetUp();
    auto owned = std::make_unique<NullRenderDevice>(kWidth, kHeight);
    ASSERT_EQ(Graphics().AttachDevice(std::move(owned)), kResultOk);
    ASSERT_EQ(mesh.Load(kPanels.string()), kResultOk);
  }
  void TearDown() override {
    mesh.Clear();
    FreeTextureList();
    GraphicsFixture::TearDown();
  }

  CMesh mesh;
  MeshTransform transform;
};

TEST_F(MeshDraw, TheMaterialTextureIsFoundAtLoadAndAnUnloadedOneIsLeftOut) {
  ASSERT_EQ(mesh.textures.size(), 1u);
  EXPECT_EQ(mesh.MaterialTexture(0), nullptr);  // the plain material names no texture
  ASSERT_NE(mesh.MaterialTexture(1), nullptr);
  EXPECT_EQ(mesh.MaterialTexture(1), Textures().FindTexture("GRAPHICS\\MESHES\\crate.DDS"));
  EXPECT_NE(mesh.MaterialTexture(1)->flags.load() & Texture::kLoadPending, 0u);  // the loader reads it

  MeshBatch batch(MeshBatch::Order::kRuns);
  EXPECT_EQ(mesh.Queue(batch, 0, 0, kAllSubsets, transform, nullptr, 0xFFFFFFFFu, nullptr), kResultOk);
  ASSERT_EQ(batch.Groups().size(), 1u) << "the plain subset in its colour alone; the unloaded one not";
  EXPECT_EQ(batch.Groups()[0].texture, nullptr);
  EXPECT_EQ(VerticesOf(batch), 6u);
}

TEST_F(MeshDraw, AnOverrideTextureQueuesTheSubsetsAsked) {
  Texture* skin = Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 8, 8, false, false);
  ASSERT_NE(skin->DeviceTex(), nullptr);
  // The plain material has one quad of the three (six corners), the crate two.
  const struct {
    int32_t subset;
    size_t vertices;
  } cases[] = {{kAllSubsets, 18}, {0, 6}, {1, 12}, {2, 0}, {5, 0}};
  for (const auto& c : cases) {
    MeshBatch batch(MeshBatch::Order::kByTexture);
    EXPECT_EQ(mesh.Queue(batch, 1, 2, c.subset, transform, skin, 0xFF808080u, nullptr), kResultOk);
    EXPECT_EQ(VerticesOf(batch), c.vertices) << c.subset;
    EXPECT_LE(batch.Groups().size(), 1u) << "one texture, one group";
  }
  CMesh empty;
  MeshBatch batch(MeshBatch::Order::kRuns);
  EXPECT_EQ(empty.Queue(batch, 0, 0, kAllSubsets, transform, skin, 0, nullptr), kResultFail);
  EXPECT_TRUE(batch.Empty());
}

// The mesh's place moves every vertex by as much, whatever its scale and turn; each vertex carries
// the colour and its texture coordinates twice (the mask reads the first pair).
TEST_F(MeshDraw, QueuedVerticesFollowThePlaceAndCarryColourAndCoordinates) {
  Texture* skin = Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 8, 8, false, false);
  transform.scale[0] = transform.scale[1] = transform.scale[2] = 1.5f;
  transform.yaw = 0.7f;
  MeshBatch here(MeshBatch::Order::kRuns), there(MeshBatch::Order::kRuns);
  ASSERT_EQ(mesh.Queue(here, 0, 0, kAllSubsets, transform, skin, 0x80FF4020u, nullptr), kResultOk);
  transform.position[0] = 100.0f;
  transform.position[2] = 3.0f;
  ASSERT_EQ(mesh.Queue(there, 1, 2, kAllSubsets, transform, skin, 0x80FF4020u, nullptr), kResultOk);
  ASSERT_EQ(here.Groups().size(), 1u);
  ASSERT_EQ(there.Groups().size(), 1u);
  const MeshBatch::Group& a = here.Groups()[0];
  const MeshBatch::Group& b = there.Groups()[0];
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (size_t i = 0; i < a.vertices.size() / CGraphics::kSpriteStride; ++i) {
    const auto p = VertexOf(a, i), q = VertexOf(b, i);
    EXPECT_NEAR(q[0] - p[0], 101.0f, 1e-3f) << i;
    EXPECT_NEAR(q[1] - p[1], 2.0f, 1e-3f) << i;
    EXPECT_NEAR(q[2] - p[2], 3.0f, 1e-3f) << i;
    uint32_t colour;
    std::memcpy(&colour, a.vertices.data() + i * CGraphics::kSpriteStride + 12, 4);
    EXPECT_EQ(colour, 0x80FF4020u) << i;
    EXPECT_EQ(p[4], p[6]) << i;
    EXPECT_EQ(p[5], p[7]) << i;
  }
}

// Five meshes of textures A, A, B, A and B with a mask: runs keep that order (A, B, A, B masked),
// texture order gathers them (A, B, B masked); each group is one draw, with its textures bound.
TEST_F(MeshDraw, RunsKeepTheOrderQueuedAndTextureOrderGathersByFirstAppearance) {
  DeviceTexture* a = MakeTexture(4, 4).device;
  DeviceTexture* b = MakeTexture(4, 4).device;
  DeviceTexture* mask = MakeTexture(4, 4).device;
  const struct {
    DeviceTexture* texture;
    DeviceTexture* mask;
  } queued[] = {{a, nullptr}, {a, nullptr}, {b, nullptr}, {a, nullptr}, {b, mask}};
  const struct {
    MeshBatch::Order order;
    std::vector<std::array<DeviceTexture*, 2>> groups;
    std::vector<uint32_t> triangles;
  } cases[] = {{MeshBatch::Order::kRuns, {{a, nullptr}, {b, nullptr}, {a, nullptr}, {b, mask}}, {2, 1, 1, 1}},
               {MeshBatch::Order::kByTexture, {{a, nullptr}, {b, nullptr}, {b, mask}}, {3, 1, 1}}};
  for (const auto& c : cases) {
    MeshBatch batch(c.order);
    float mark = 0.0f;
    for (const auto& q : queued) {
      uint8_t* out = batch.Extend(q.texture, q.mask, 3);
      for (int corner = 0; corner < 3; ++corner, out += CGraphics::kSpriteStride) {
        std::memset(out, 0, CGraphics::kSpriteStride);
        std::memcpy(out, &mark, 4);
      }
      mark += 1.0f;
    }
    device->ForgetRecords();
    batch.Draw(graphics);
    EXPECT_TRUE(batch.Empty());
    ASSERT_EQ(device->draws.size(), c.groups.size());
    for (size_t i = 0; i < c.groups.size(); ++i) {
      const NullRenderDevice::DrawRecord& draw = device->draws[i];
      EXPECT_EQ(draw.textures[0], c.groups[i][0]) << i;
      EXPECT_EQ(draw.textures[1], c.groups[i][1]) << i;
      EXPECT_EQ(draw.fvf, vertex_format::kSprite);
      EXPECT_EQ(draw.primitiveCount, c.triangles[i]) << i;
    }
    // Within a group the meshes keep their order: texture order draws A's meshes 0, 1 and 3.
    if (c.order == MeshBatch::Order::kByTexture) {
      EXPECT_EQ(Vertex(device->draws[0], 0)[0], 0.0f);
      EXPECT_EQ(Vertex(device->draws[0], 3)[0], 1.0f);
      EXPECT_EQ(Vertex(device->draws[0], 6)[0], 3.0f);
    }
  }
}

// The vertices stay on the device from scene to scene, a buffer for each draw of the batch in a
// scene: a scene that draws the same passes again sends nothing, and one mesh moved sends its own.
TEST_F(MeshDraw, ASceneLikeTheLastSendsNoVerticesAndAMovedMeshSendsItsOwn) {
  DeviceTexture* a = MakeTexture(4, 4).device;
  MeshBatch batch(MeshBatch::Order::kRuns);
  const auto pass = [&](float first, float moved) {
    for (float mark : {first, first + 1.0f, moved}) {
      uint8_t* out = batch.Extend(a, nullptr, 3);
      for (int corner = 0; corner < 3; ++corner, out += CGraphics::kSpriteStride) {
        std::memset(out, 0, CGraphics::kSpriteStride);
        std::memcpy(out, &mark, 4);
      }
    }
    batch.Draw(graphics);
  };
  // Two passes a scene, as the map's decorations draw through one batch.
  const auto scene = [&](float moved) {
    graphics.BeginScene();
    device->ForgetRecords();
    pass(0.0f, 2.0f);
    pass(10.0f, moved);
  };
  scene(12.0f);
  ASSERT_EQ(device->locks.size(), 2u) << "each pass's vertices sent once";
  EXPECT_NE(device->locks[0].buffer, device->locks[1].buffer) << "a buffer for each pass";
  scene(12.0f);
  EXPECT_TRUE(device->locks.empty()) << "the same scene sends nothing";
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(Vertex(device->draws[1], 6)[0], 12.0f);
  scene(13.0f);
  ASSERT_EQ(device->locks.size(), 1u);
  EXPECT_LE(device->locks[0].size, 3 * CGraphics::kSpriteStride) << "the moved mesh alone";
  EXPECT_EQ(Vertex(device->draws[1], 6)[0], 13.0f);
}

}  // namespace mesh_draw_test
