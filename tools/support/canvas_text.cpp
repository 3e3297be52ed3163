/*
 * Draws and measures a run of text one byte at a time, taking each byte as the character with that
 * code. Both functions skip a character the face cannot render without moving the pen, so a
 * measured width matches what gets drawn.
 */
#include "canvas_text.h"

#include "argb_canvas.h"
#include "freetype_face.h"

int32_t MeasureCanvasText(const FreeTypeFace& face, std::string_view text) {
  int32_t width = 0;
  GlyphImage glyph;
  for (const char c : text) {
    // The cast keeps a byte above 127 from sign-extending into a huge character code.
    if (face.Render(static_cast<unsigned char>(c), glyph)) width += glyph.advance;
  }
  return width;
}

void DrawCanvasText(ArgbCanvas& canvas, const FreeTypeFace& face, int32_t x, int32_t baseline, std::string_view text,
                    uint32_t argb) {
  GlyphImage glyph;
  for (const char c : text) {
    if (!face.Render(static_cast<unsigned char>(c), glyph)) continue;
    for (int32_t row = 0; row < glyph.height; ++row) {
      for (int32_t column = 0; column < glyph.width; ++column) {
        const uint8_t coverage = glyph.coverage[static_cast<size_t>(row * glyph.width + column)];
        // Canvas rows grow downwards while the glyph's top is measured upwards from the baseline,
        // hence the subtraction.
        if (coverage != 0) canvas.Blend(x + glyph.left + column, baseline - glyph.top + row, argb, coverage);
      }
    }
    x += glyph.advance;
  }
}
