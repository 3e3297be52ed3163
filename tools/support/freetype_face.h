#pragma once
// One face of a font file at one pixel size, through FreeType: line metrics and anti-aliased
// glyph images of Unicode characters.
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// A rendered glyph: 8-bit coverage rows, where they sit against the pen position on the baseline,
// and how far the pen moves on.
struct GlyphImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;     // from the pen to the image's left edge
  int32_t top = 0;      // from the baseline up to the image's top edge
  int32_t advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;  // width x height, rows top first
};

class FreeTypeFace {
 public:
  // Opens a font file at a pixel size; `Ok` tells whether that worked.
  FreeTypeFace(const std::string& fontFile, uint32_t pixelSize);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  bool Ok() const { return face_ != nullptr; }
  // Whole pixels above and below the baseline that every glyph of the face fits in.
  int32_t Ascender() const { return ascender_; }
  int32_t Descender() const { return descender_; }
  // The glyph of a character, hinted and anti-aliased; nothing when the face lacks the character.
  bool Render(char32_t character, GlyphImage& out) const;

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int32_t ascender_ = 0;
  int32_t descender_ = 0;
};
