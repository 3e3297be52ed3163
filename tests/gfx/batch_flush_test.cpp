// When the quad and sprite batches draw: one draw per run of the same textures and filter.
#include "graphics_fixture.h"

using BatchFlush = GraphicsFixture;

// Adding a quad draws nothing by itself. A quad that needs another texture or filter first draws
// the run already queued, and EndScene draws what is left. Each quad is two triangles with six
// vertices, so five quads give ten primitives.
TEST_F(BatchFlush, SameTextureAndModeNeverFlushTextureOrFilterChangeDoes) {
  const BatchTexture a = MakeTexture(64, 64), b = MakeTexture(64, 64);
  for (int i = 0; i < 5; ++i) Rect(0, 0, 10, 10, a, 3);
  EXPECT_TRUE(device->draws.empty());
  Rect(0, 0, 10, 10, b, 3);  // texture change
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].primitiveCount, 10u);
  EXPECT_EQ(device->draws[0].textures[0], a.device);
  Rect(0, 0, 10, 10, b, 2);  // filter change only
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[1].primitiveCount, 2u);
  // Read while the quad with filter 2 is still queued: the state is set when a quad is added, so
  // the older run has to be drawn before it.
  EXPECT_EQ(device->SamplerStateValue(0, SamplerState::kMinFilter), texture_filter::kPoint);
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 3u);
  EXPECT_EQ(device->draws[2].fvf, vertex_format::kQuad);
  // Runs follow one another in the buffer: five quads of a and one of b came before, 6 x 6 = 36.
  EXPECT_EQ(device->draws[2].startVertex, 36u);
}

// The 100th quad draws the queued run although its texture is the same, and filling starts again
// at vertex 0.
TEST_F(BatchFlush, HundredthQuadRestartsWithFlushAndDiscard) {
  const BatchTexture a = MakeTexture(8, 8), b = MakeTexture(8, 8);
  Rect(0, 0, 1, 1, b);
  for (int i = 0; i < 98; ++i) Rect(0, 0, 1, 1, a);  // flushes b's quad: the run of a starts at vertex 6
  ASSERT_EQ(device->draws.size(), 1u);  // 99 quads queued: 594 vertices
  Rect(0, 0, 1, 1, a);  // the 100th
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[1].startVertex, 6u);
  // The 98 quads of a, two triangles each; b's quad went out in the first draw.
  EXPECT_EQ(device->draws[1].primitiveCount, 196u);
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 3u);
  EXPECT_EQ(device->draws[2].startVertex, 0u);
  EXPECT_EQ(device->draws[2].primitiveCount, 2u);
  ASSERT_EQ(device->locks.size(), 3u);
  EXPECT_EQ(device->locks[0].flags, lock_flags::kDiscard);
  // No-overwrite promises to leave earlier vertices alone, as the device may still be reading
  // them. Going back to offset 0 would break that promise, so it takes a discard lock, which gives
  // fresh memory.
  EXPECT_EQ(device->locks[1].flags, lock_flags::kNoOverwrite);
  EXPECT_EQ(device->locks[1].offset, 6u * CGraphics::kQuadStride);
  EXPECT_EQ(device->locks[2].flags, lock_flags::kDiscard);
  EXPECT_EQ(device->locks[2].offset, 0u);
}

// With the flag set, even quads with equal textures are not joined, and the start vertex never
// advances.
TEST_F(BatchFlush, VideofixDrawsEachQuadAloneWithDiscard) {
  App().SetFlag(settings_bits::kUseVideofix, true);
  const BatchTexture a = MakeTexture(8, 8);
  for (int i = 0; i < 4; ++i) Rect(0, 0, 1, 1, a);
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 4u);
  for (const auto& draw : device->draws) {
    EXPECT_EQ(draw.startVertex, 0u);
    EXPECT_EQ(draw.primitiveCount, 2u);
  }
  for (const auto& lock : device->locks) EXPECT_EQ(lock.flags, lock_flags::kDiscard);
}

TEST_F(BatchFlush, EachBatchHasItsOwnVertexBuffer) {
  const BatchTexture a = MakeTexture(8, 8);
  Rect(0, 0, 1, 1, a);
  graphics.AddSprite(a, {{{0, 0}, {1, 1}, {0, 1}, {1, 0}}}, 0.0f, false, false, 0xFFFFFFFFu, nullptr, 3, nullptr, {});
  graphics.EndScene();
  ASSERT_EQ(device->locks.size(), 2u);
  EXPECT_NE(device->locks[0].buffer, device->locks[1].buffer);
  EXPECT_EQ(device->draws[1].fvf, vertex_format::kSprite);
  EXPECT_EQ(device->draws[1].stride, CGraphics::kSpriteStride);
}

// Both batches share the device's bound textures, so the waiting quad must be drawn before b
// replaces a.
TEST_F(BatchFlush, SpriteTextureChangeDrawsQueuedQuadsWithTheirOwnTexture) {
  const BatchTexture a = MakeTexture(8, 8), b = MakeTexture(8, 8);
  Rect(0, 0, 1, 1, a);
  graphics.AddSprite(b, {{{0, 0}, {1, 1}, {0, 1}, {1, 0}}}, 0.0f, false, false, 0xFFFFFFFFu, nullptr, 3, nullptr, {});
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].fvf, vertex_format::kQuad);
  EXPECT_EQ(device->draws[0].textures[0], a.device);
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[1].textures[0], b.device);
}

TEST_F(BatchFlush, StageSetUpFollowsTheBoundTexture) {
  const BatchTexture a = MakeTexture(8, 8), mask = MakeTexture(8, 8);
  Rect(0, 0, 1, 1);
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorOp), stage_op::kSelectArg1);
  Rect(0, 0, 1, 1, a);
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorOp), stage_op::kModulate);
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorArg2), stage_arg::kDiffuse);
  graphics.AddQuad(a, {{{0, 0}, {1, 1}, {0, 1}, {1, 0}}}, 1.0f, false, false, 0xFFFFFFFFu, nullptr, 3, nullptr, mask);
  // The mask acts on alpha alone: stage 1 multiplies alpha and selects a single argument for
  // colour.
  EXPECT_EQ(device->StageStateValue(1, TextureStageState::kAlphaOp), stage_op::kModulate);
  EXPECT_EQ(device->StageStateValue(1, TextureStageState::kColorOp), stage_op::kSelectArg1);
  Rect(0, 0, 1, 1, a);
  // Without this reset the mask of the quad before would also cut this one.
  EXPECT_EQ(device->StageStateValue(1, TextureStageState::kColorOp), stage_op::kDisable);
  EXPECT_EQ(device->BoundTexture(1), nullptr);
}
