/*
 * Wraps a FreeType library and one face, and copies rendered glyphs out as tightly packed
 * coverage. The constructor leaves the face null when any step fails, which is what Ok reports and
 * Render tests first. FreeType renders into a single slot per face, so Render copies the result
 * before another call replaces it.
 */
#include "freetype_face.h"

namespace {

// 26.6 fixed-point metrics to whole pixels.
int32_t CeilPixels(FT_Pos value) { return static_cast<int32_t>((value + 63) >> 6); }
// Half a pixel is 32 units: 95 gives 1 and 96 gives 2.
int32_t RoundPixels(FT_Pos value) { return static_cast<int32_t>((value + 32) >> 6); }

}  // namespace

FreeTypeFace::FreeTypeFace(const std::string& fontFile, uint32_t pixelSize) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
    return;
  }
  if (FT_Set_Pixel_Sizes(face_, 0, pixelSize) != 0) {
    FT_Done_Face(face_);
    face_ = nullptr;
    return;
  }
  ascender_ = CeilPixels(face_->size->metrics.ascender);
  // FreeType gives the descender as a negative number, so it is negated before rounding up: -200
  // becomes 4 pixels.
  descender_ = CeilPixels(-face_->size->metrics.descender);
}

FreeTypeFace::~FreeTypeFace() {
  // The face goes first, since closing the library also destroys the faces opened from it.
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

bool FreeTypeFace::Render(char32_t character, GlyphImage& out) const {
  if (face_ == nullptr) return false;
  const FT_UInt index = FT_Get_Char_Index(face_, character);
  // Index 0 is the font's missing-glyph shape, which must not pass for the character. Every
  // failure returns before `out` is touched.
  if (index == 0) return false;
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // A blank glyph such as a space has no rows and still succeeds, giving its advance.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) return false;
  out.width = static_cast<int32_t>(bitmap.width);
  out.height = static_cast<int32_t>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.advance = RoundPixels(slot->advance.x);
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int32_t y = 0; y < out.height; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than the width because of padding.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int32_t x = 0; x < out.width; ++x) out.coverage[static_cast<size_t>(y * out.width + x)] = row[x];
  }
  return true;
}
