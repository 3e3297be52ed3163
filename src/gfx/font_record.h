#pragma once
// What the font list ("FONTINFO": a "FONTS" section and a "FONTWIDTH" section per font slot 0..15)
// says of a bitmap font: its image, its metrics and the pixel rectangle of each character code.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kFontSlotCount = 16;
inline constexpr int kGlyphCount = 256;

// A glyph's pixel rectangle: x, y, width, height.
struct GlyphRect {
  float values[4] = {};
};

struct FontRecord {
  std::string fontName;      // "fontname"
  std::string fontImage;     // "fontimage": the image file name without extension
  int32_t fontHeight = 0;    // "fontheight"
  uint32_t fontFlags = 0;    // "fontflags"
  int32_t texWidth = 0;      // "fonttexwidth"
  int32_t texHeight = 0;     // "fonttexheight"
  float texScale = 1.0f;     // "fonttexscale": glyph size divisor when drawing
  float texOffsetX = 0;      // "fonttexoffsetx"
  float texOffsetY = 0;      // "fonttexoffsety"
  std::array<GlyphRect, kGlyphCount> glyphs{};  // "FONTWIDTH", by character code
  int32_t glyphsRead = 0;    // lines of the last "FONTWIDTH" section
};
