#pragma once
// A bitmap font's image and glyph table, laid out from one FreeType face: a cell per Windows-1252
// character code, as wide as the character's advance and as high as the font's line, white with the
// glyph's coverage as alpha. Control codes and the bytes the face has no character for get an empty
// rectangle (no width, a line's height, so glyph 0 gives the line height). Codes 127 and 129 hold an
// up and a down arrow, drawn here, for the list boxes' scroll buttons.
#include <array>
#include <cstdint>
#include <optional>

#include "argb_canvas.h"
#include "freetype_face.h"
#include "gfx/font_record.h"

struct GlyphAtlas {
  ArgbCanvas image{0, 0};
  std::array<GlyphRect, kGlyphCount> rects{};
  int32_t lineHeight = 0;
};

inline constexpr uint8_t kUpArrowCode = 127;
inline constexpr uint8_t kDownArrowCode = 129;

// Lays the glyphs out on the narrowest power-of-two square or wider-than-high image (from 128
// pixels) that holds them, with a pixel of space around every cell; the height is a power of two
// too, so glyph coordinates divide exactly. Nothing when the glyphs do not fit 2,048 pixels square.
std::optional<GlyphAtlas> BuildGlyphAtlas(const FreeTypeFace& face);
