// Measuring and drawing text with a bitmap font on the null device: sizes, the caret, line breaks,
// alignment and clipping, and the agreement of measure and drawing at any texture scale.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "shell_support/font_fixture.h"

namespace font_text_test {

using FontText = FontFixture;

// The width is that of the widest line, wherever it stands, and the height is 8 for each line,
// counting empty ones. Null text or a null result pointer makes the measure fail.
TEST_F(FontText, MeasuresTheWidestLineAndOneLineHeightPerLine) {
  CFont& font = AddFont(0, TinyRecord());
  struct Case {
    const char* text;
    int width, height;
  };
  // 'A' is 6 wide, 'B' 4 and the space 3, so "AB A" gives 6 + 4 + 3 + 6 = 19. The byte 0xB6 breaks
  // a line just as '\n' does, a break at the end opens one more line, and other control codes add
  // nothing. Some literals are split because a hex escape would otherwise swallow the 'A' and 'B'
  // after it as digits.
  const Case cases[] = {
      {"", 0, 8},          {"A", 6, 8},          {"AB A", 19, 8},     {"A\nB", 6, 16},
      {"B\nA", 6, 16},     {"A\xB6" "AB", 10, 16}, {"\n\n", 0, 24},     {"\x01\x1F" "A\t", 6, 8},
      {"AA\nB\n", 12, 24},
  };
  for (const Case& c : cases) {
    int width = -1, height = -1;
    ASSERT_EQ(font.MeasureText(c.text, &width, &height), kResultOk) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(height, c.height) << c.text;
  }
  int size = 0;
  EXPECT_EQ(font.MeasureText(nullptr, &size, &size), kResultFail);
  EXPECT_EQ(font.MeasureText("A", nullptr, &size), kResultFail);
  EXPECT_EQ(font.MeasureText("A", &size, nullptr), kResultFail);
}

// The caret index is valid from 0 to one past the text's length. For "AB", 0 and 1 stand before a
// letter, 2 and 3 both stand at the end, at 6 + 4 = 10, and 4 draws none. Negative values draw
// none either, down to the smallest int, which is written as a subtraction because 2147483648 does
// not fit an int. After a line break the caret goes to the start of the new line.
TEST_F(FontText, TheCaretStandsBeforeItsCharacterOrAfterTheLastAndNeverElsewhere) {
  CFont& font = AddFont(0, TinyRecord());
  struct Case {
    const char* text;
    int caret;
    int carets;     // carets drawn
    float caretX;   // where, from the run's start
  };
  const Case cases[] = {
      {"", 0, 1, 0},   {"", 1, 1, 0},  {"", 2, 0, 0},   {"", -1, 0, 0},
      {"AB", 0, 1, 0}, {"AB", 1, 1, 6}, {"AB", 2, 1, 10}, {"AB", 3, 1, 10}, {"AB", 4, 0, 0},
      {"AB", -1, 0, 0}, {"AB", -2147483647 - 1, 0, 0},  {"A\nB", 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" caret " + std::to_string(c.caret));
    device->ForgetRecords();
    ASSERT_EQ(font.DrawTextRun(100, 50, 0xFF00FF00u, c.text, c.caret), kResultOk);
    ASSERT_EQ(font.FlushBatch(), kResultOk);
    const std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(static_cast<int>(CaretCount(glyphs)), c.carets);
    // Line breaks leave no quad behind, so only characters from 32 up are counted.
    const size_t letters = std::count_if(c.text, c.text + std::strlen(c.text), [](char ch) { return ch >= 32; });
    EXPECT_EQ(glyphs.size(), letters + static_cast<size_t>(c.carets));
    for (const DrawnGlyph& g : glyphs) {
      // The caret is told from the letters by its width alone, so no letter used here may be as
      // wide as the caret.
      if (g.xEnd - g.x != kWidthCaret) continue;
      EXPECT_FLOAT_EQ(g.x, 100 + c.caretX);
    }
  }
}

TEST_F(FontText, GlyphsAreScreenQuadsOfTheirImageRectangleAndLinesRestartAtTheRunsLeft) {
  CFont& font = AddFont(0, TinyRecord());
  ASSERT_EQ(font.DrawTextRun(10, 20, 0x80FF0000u, "AB\nB", -1), kResultOk);
  ASSERT_EQ(font.FlushBatch(), kResultOk);
  ASSERT_EQ(device->draws.size(), 1u);
  const NullRenderDevice::DrawRecord& draw = device->draws[0];
  EXPECT_EQ(draw.fvf, 0x144u);
  // 3 glyphs of 2 triangles; the line break adds none.
  EXPECT_EQ(draw.primitiveCount, 6u);
  EXPECT_EQ(draw.textures[0], font.texture.get());
  EXPECT_EQ(draw.textures[1], nullptr);

  const std::vector<DrawnGlyph> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 3u);
  struct Expected {
    float x, y, xEnd, yEnd, uMin, uMax;
  };
  // The texture coordinates are pixels over the image width of 32: 'A' covers 0 to 6 and 'B' 8 to
  // 12. The break sends the second 'B' back to x 10 and one line of 8 down, from 20 to 28.
  const Expected expected[] = {{10, 20, 16, 28, 0, 6 / 32.f}, {16, 20, 20, 28, 8 / 32.f, 12 / 32.f},
                               {10, 28, 14, 36, 8 / 32.f, 12 / 32.f}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(glyphs[i].x, expected[i].x);
    EXPECT_FLOAT_EQ(glyphs[i].y, expected[i].y);
    EXPECT_FLOAT_EQ(glyphs[i].xEnd, expected[i].xEnd);
    EXPECT_FLOAT_EQ(glyphs[i].yEnd, expected[i].yEnd);
    EXPECT_FLOAT_EQ(glyphs[i].uMin, expected[i].uMin);
    EXPECT_FLOAT_EQ(glyphs[i].uMax, expected[i].uMax);
    EXPECT_FLOAT_EQ(glyphs[i].vMin, 0);
    EXPECT_FLOAT_EQ(glyphs[i].vMax, 0.5f);
    EXPECT_EQ(glyphs[i].colour, 0x80FF0000u);
  }
  // Every vertex is pretransformed at depth 0.9.
  for (size_t v = 0; v < 18; ++v) {
    float zw[2];
    std::memcpy(zw, draw.vertexBytes.data() + v * CFont::kVertexStride + 8, sizeof zw);
    EXPECT_FLOAT_EQ(zw[0], 0.9f);
    EXPECT_FLOAT_EQ(zw[1], 1.0f);
  }
}

// The rectangle is (100, 100)-(120, 130); "AB AB" is 23 wide, "A" 6, both 8 high.
TEST_F(FontText, DrawTextPlacesTheRunByItsFlagsAndClipsToTheRectangle) {
  CFont& font = AddFont(0, TinyRecord());
  struct Case {
    const char* text;
    uint32_t flags;
    float x, y;
  };
  using namespace text_flags;
  // Right alignment gives 120 - 6 = 114, and 120 - 23 = 97 for the wide text. Centring gives 100 +
  // (20 - 6) / 2 = 107, but a text wider than the rectangle starts at its left edge and not before
  // it. The bottom flag gives 130 - 8 = 122.
  const Case cases[] = {
      {"A", 0, 100, 100},
      {"A", kRight, 114, 100},
      {"AB AB", kRight, 97, 100},  // wider than the rectangle: starts left of it
      {"A", kCentre, 107, 100},
      {"AB AB", kCentre, 100, 100},
      {"A", kBottom, 100, 122},
      {"A", kMiddle, 100, 110},
      {"A", kRight | kBottom | kNoClip, 114, 122},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " flags " + std::to_string(c.flags));
    device->ForgetRecords();
    // Made anew for each case because DrawText takes a pointer and can write to the rectangle, as
    // it does when only measuring.
    platform::Rect rect{100, 100, 120, 130};
    // The result is the text's height, whatever the placement.
    EXPECT_EQ(font.DrawText(c.text, &rect, c.flags, 0xFFFFFFFFu, -1), 8);
    Platform().FlushFontText();
    const std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_FALSE(glyphs.empty());
    EXPECT_FLOAT_EQ(glyphs[0].x, c.x);
    EXPECT_FLOAT_EQ(glyphs[0].y, c.y);
    const Viewport clip{100, 100, 20, 30, 0, 1};
    EXPECT_EQ(device->draws.back().viewport == clip, (c.flags & kNoClip) == 0);
    EXPECT_EQ(device->GetViewport(), Graphics().fullViewport) << "the viewport is restored";
  }
}

TEST_F(FontText, DrawTextMeasuresOnlyOrDrawsNothingOutsideTheScreen) {
  CFont& font = AddFont(0, TinyRecord());
  platform::Rect rect{5, 6, 7, 8};
  // Measuring replaces the rectangle by one at 0, 0 with the text's size, so the position passed
  // in is lost: 10 wide for "AB" and 16 high for two lines.
  EXPECT_EQ(font.DrawText("AB\nA", &rect, text_flags::kMeasureOnly, 0, -1), 16);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 10);
  EXPECT_EQ(rect.bottom, 16);

  // A caller's own clip survives a text drawn inside it.
  Viewport callerSaved;
  ASSERT_EQ(Graphics().PushClipRect({0, 0, 50, 50}), kResultOk);
  // RestoreViewport goes back to this one saved viewport. If the text below replaced it, the
  // caller's restore would end in the wrong viewport.
  callerSaved = Graphics().savedViewport;
  platform::Rect offScreen{700, 10, 760, 30};
  // The height is returned even though nothing can be seen.
  EXPECT_EQ(font.DrawText("A", &offScreen, 0, 0xFFFFFFFFu, 0), 8);
  EXPECT_EQ(Graphics().savedViewport, callerSaved);
  Graphics().RestoreViewport();
  Platform().FlushFontText();
  EXPECT_TRUE(Glyphs().empty()) << "a clip with nothing on the screen must not draw unclipped";
  EXPECT_EQ(font.DrawText(nullptr, &rect, 0, 0, -1), 0);
  EXPECT_EQ(font.DrawText("A", nullptr, 0, 0, -1), 0);
}

// Measure and drawing must agree whatever the texture scale, or aligned text overflows its place.
TEST_F(FontText, MeasureAndDrawingAgreeAtEveryTextureScale) {
  // The scale divides the glyph sizes: "AB AB" is 23 wide at 1, 11.5 at 2 and 46 at 0.5.
  for (float scale : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    CFont& font = AddFont(1, TinyRecord("TINY", scale));
    // None of these texts ends in a line break, since an empty last line counts in the height but
    // draws no glyph to compare with.
    for (const char* text : {"AB AB", "A\nBBB", "B\xB6" "A\nA"}) {
      SCOPED_TRACE(text);
      device->ForgetRecords();
      int width = 0, height = 0;
      ASSERT_EQ(font.MeasureText(text, &width, &height), kResultOk);
      // Drawn from 0, 0 and without a caret, so the farthest glyph edges are the size of the text
      // itself.
      ASSERT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, text, -1), kResultOk);
      ASSERT_EQ(font.FlushBatch(), kResultOk);
      float right = 0, bottom = 0;
      for (const DrawnGlyph& g : Glyphs()) {
        right = std::max(right, g.xEnd);
        bottom = std::max(bottom, g.yEnd);
      }
      // The measure is in whole pixels, so the drawn edge is rounded the same way: 11.5 becomes
      // 12.
      EXPECT_EQ(width, static_cast<int>(std::lround(right)));
      EXPECT_EQ(height, static_cast<int>(std::lround(bottom)));
    }
    // Slot 1 is filled again for the next scale, and `font` must not be used after this.
    Platform().FreeFonts();
  }
}

}  // namespace font_text_test
