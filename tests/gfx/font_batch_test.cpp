// A font's glyph batch on the null device: appending and restarting the vertex buffer, every glyph
// alone under "UseVideofix", fonts sharing an image, the order against the quad batch, device loss.
#include "shell_support/font_fixture.h"

namespace font_batch_test {

using FontBatch = FontFixture;

// The 99th glyph makes DrawTextRun draw by itself. 98 glyphs stay queued, the next one is written
// behind them, all 99 go out in one draw, and both positions return to 0 for the next run.
TEST_F(FontBatch, AfterThe99thGlyphTheFontFlushesAndRestartsWithADiscardingLock) {
  CFont& font = AddFont(0, TinyRecord());
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, std::string(98, 'A').c_str(), -1), kResultOk);
  EXPECT_TRUE(device->draws.empty());
  EXPECT_EQ(font.writePos, 98 * CFont::kGlyphBytes);
  ASSERT_EQ(font.DrawTextRun(0, 10, 0xFFFFFFFFu, "B", -1), kResultOk);

  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].startVertex, 0u);
  // Two triangles for each glyph: 99 * 2 = 198.
  EXPECT_EQ(device->draws[0].primitiveCount, 198u);
  const std::vector<DrawnGlyph> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 99u);
  // Glyph 97 is the last of the first run, with 97 glyphs of width kWidthA to its left.
  EXPECT_FLOAT_EQ(glyphs[97].x, 97 * kWidthA);
  EXPECT_FLOAT_EQ(glyphs[98].y, 10) << "the 99th glyph is drawn before the restart";
  // Each run sends the glyphs it wrote, no more: the 98 of the first, then the 99th before the draw.
  ASSERT_EQ(device->locks.size(), 2u);
  EXPECT_EQ(device->locks[0].size, 98 * CFont::kGlyphBytes);
  EXPECT_EQ(device->locks[1].offset, 98 * CFont::kGlyphBytes);
  EXPECT_EQ(device->locks[1].size, CFont::kGlyphBytes);
  EXPECT_EQ(font.writePos, 0u);
  EXPECT_EQ(font.drawnPos, 0u);
  for (const NullRenderDevice::LockRecord& lock : device->locks)
    EXPECT_LE(lock.offset + lock.size, CFont::kBufferBytes);

  // Appending after a flush draws only what is new, from where the last draw ended.
  device->ForgetRecords();
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "AB", -1), kResultOk);
  ASSERT_EQ(font.FlushBatch(), kResultOk);
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "B", -1), kResultOk);
  ASSERT_EQ(font.FlushBatch(), kResultOk);
  // Nothing was written since the flush before, so this one must succeed without a draw; the count
  // below stays at 2.
  ASSERT_EQ(font.FlushBatch(), kResultOk);
  ASSERT_EQ(device->draws.size(), 2u);
  // "AB" took 2 glyphs of 6 vertices, so the lone "B" starts at vertex 12.
  EXPECT_EQ(device->draws[1].startVertex, 12u);
  EXPECT_EQ(device->draws[1].primitiveCount, 2u);
  // The first write from the front discards (a scene starts its text there); appending does not.
  ASSERT_EQ(device->locks.size(), 2u);
  EXPECT_EQ(device->locks[0].flags, lock_flags::kDiscard);
  // A no-overwrite lock promises to leave alone the vertices the device may still be reading,
  // which holds because the write starts behind them.
  EXPECT_EQ(device->locks[1].flags, lock_flags::kNoOverwrite);
}

// With the flag set nothing is gathered: each glyph is written to the front of the buffer and
// drawn before the next one. Every lock therefore reuses bytes that the previous draw may still
// need, and has to discard them.
TEST_F(FontBatch, UseVideofixDrawsEveryGlyphAtOnce) {
  CFont& font = AddFont(0, TinyRecord());
  App().SetFlag(settings_bits::kUseVideofix, true);
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "AB", 0), kResultOk);
  ASSERT_EQ(device->draws.size(), 3u) << "caret, A and B";
  for (const NullRenderDevice::DrawRecord& draw : device->draws) {
    EXPECT_EQ(draw.startVertex, 0u);
    EXPECT_EQ(draw.primitiveCount, 2u);
  }
  for (const NullRenderDevice::LockRecord& lock : device->locks) {
    EXPECT_EQ(lock.offset, 0u);
    EXPECT_EQ(lock.flags, lock_flags::kDiscard);
  }
}

// Fonts that name the same image form a chain, here slot 5 to slot 2 to slot 0, and ImageOwner
// follows it to the one font that has the texture and the vertex buffer. All three write into that
// buffer, which keeps their text in call order and lets it go out in a single draw.
TEST_F(FontBatch, AFontSharingAnImageDrawsThroughItsOwnerInOrder) {
  records[0] = std::make_unique<FontRecord>(TinyRecord());
  records[2] = std::make_unique<FontRecord>(TinyRecord("TINY", 2.0f));
  records[5] = std::make_unique<FontRecord>(TinyRecord());
  MakeFonts();
  CFont& owner = *Platform().fonts[0];
  CFont& half = *Platform().fonts[2];
  CFont& third = *Platform().fonts[5];
  EXPECT_EQ(half.sharedFont, &owner);
  EXPECT_EQ(third.sharedFont, &half) << "the last earlier font with the image";
  EXPECT_EQ(&third.ImageOwner(), &owner);
  for (const CFont* font : {&half, &third}) {
    EXPECT_EQ(font->texture, nullptr);
    EXPECT_EQ(font->vertexBuffer, nullptr);
  }
  ASSERT_NE(owner.texture, nullptr);

  ASSERT_EQ(owner.DrawTextRun(0, 0, 0xFFFFFFFFu, "A", -1), kResultOk);
  ASSERT_EQ(half.DrawTextRun(50, 0, 0xFF0000FFu, "B", -1), kResultOk);
  ASSERT_EQ(third.DrawTextRun(80, 0, 0xFFFFFFFFu, "B", -1), kResultOk);
  ASSERT_EQ(owner.DrawTextRun(100, 0, 0xFFFFFFFFu, "B", -1), kResultOk);
  Platform().FlushFontText();

  ASSERT_EQ(device->draws.size(), 1u);
  const std::vector<DrawnGlyph> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 4u);
  const float xs[] = {0, 50, 80, 100};
  // Slot 2 has a texture scale of 2, which halves its glyphs on the screen; slot 5 uses the same
  // image at full size.
  const float widths[] = {kWidthA, kWidthB / 2, kWidthB, kWidthB};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].texture, owner.texture.get());
    EXPECT_FLOAT_EQ(glyphs[i].x, xs[i]);
    EXPECT_FLOAT_EQ(glyphs[i].xEnd - glyphs[i].x, widths[i]);
  }
  EXPECT_EQ(glyphs[1].colour, 0xFF0000FFu);
}

// Quads and text wait in separate batches, so the order on the screen depends on the quads being
// flushed before the text that was added after them.
TEST_F(FontBatch, QueuedQuadsDrawFirstAndTheNextQuadSetsItsFilterAgain) {
  CFont& font = AddFont(0, TinyRecord());
  CGraphics& graphics = Graphics();
  const QuadCorners corners{{{0, 0}, {10, 10}, {0, 10}, {10, 0}}};
  ASSERT_EQ(graphics.AddQuad(BatchTexture{}, corners, 1.0f, false, false, 0xFFFFFFFFu, nullptr, 3, nullptr,
                             BatchTexture{}),
            kResultOk);
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "A", -1), kResultOk);
  Platform().FlushFontText();
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].fvf, vertex_format::kQuad);
  EXPECT_EQ(device->draws[1].fvf, CFont::kVertexFormat);

  // Changes the filter without the quad batch knowing. The next AddQuad must send its linear
  // filter again, at the time the quad is queued, and not rely on having set it before the text.
  device->SetSamplerState(0, SamplerState::kMinFilter, texture_filter::kPoint);
  ASSERT_EQ(graphics.AddQuad(BatchTexture{}, corners, 1.0f, false, false, 0xFFFFFFFFu, nullptr, 3, nullptr,
                             BatchTexture{}),
            kResultOk);
  EXPECT_EQ(device->SamplerStateValue(0, SamplerState::kMinFilter), texture_filter::kLinear);
  graphics.FlushQuadBatch();
  EXPECT_EQ(device->draws.back().textures[0], nullptr) << "the quad does not draw with the font's image";
}

// The "A" queued before the release is lost with the buffer, and a run drawn while there is no
// buffer fails instead of writing. After the reset only the new "B" is drawn, so nothing stale
// comes back.
TEST_F(FontBatch, ALostDeviceTakesTheBufferAndTheResetGivesItBack) {
  CFont& font = AddFont(0, TinyRecord());
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "A", -1), kResultOk);
  Platform().ReleaseFontBuffers();
  EXPECT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "A", -1), kResultFail);
  Platform().FlushFontText();
  EXPECT_TRUE(device->draws.empty());

  ASSERT_EQ(Graphics().ResetDevice(), kResultOk);
  ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "B", -1), kResultOk);
  Platform().FlushFontText();
  ASSERT_EQ(Glyphs().size(), 1u);
}

}  // namespace font_batch_test
