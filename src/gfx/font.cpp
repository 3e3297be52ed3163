// A bitmap font's image, glyph table, vertex buffer and measuring.
#include "gfx/font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/table_file.h"
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "gfx/texture_list.h"
#include "platform/float_mode.h"

CFont::~CFont() { Release(); }

void CFont::LoadTexture(std::span<CFont* const> table) {
  // Cleared first, so loading again chooses afresh from the table.
  sharedFont = nullptr;
  if (!fontImage.empty()) {
    for (CFont* other : table)
      if (other != nullptr && other != this && other->fontImage == fontImage) sharedFont = other;
  }
  // A sharing font gets no texture or device here; it draws through ImageOwner.
  if (sharedFont != nullptr) return;

  // The image lies beside the font list.
  const std::string path = LocalizedFolder("FONTS\\") + fontImage + ".PNG";
  DeviceTexturePtr loaded;
  const ResultCode result =
      CreateTextureFromFile(path, kImageSizeFromFile, kImageSizeFromFile, 1, 0, TextureFormat::kA4R4G4B4,
                            TexturePool::kManaged, kImageFilterNone, kImageFilterDefault, 0, nullptr, loaded);
  if (result != kResultOk) {
    Textures().RecordError(result);
    return;
  }
  texture = std::move(loaded);
  // Set only after the image loaded, so CreateVertexBuffer and FlushBatch fail for a font that
  // never loaded one.
  device = Graphics().Device();
}

void CFont::BuildGlyphTable() {
  // Dropped glyphs keep these zeros, which makes their width and height 0 as well.
  uv = {};
  if (texWidth <= 0 || texHeight <= 0) return;
  const float width = static_cast<float>(texWidth), height = static_cast<float>(texHeight);
  for (size_t code = 0; code < uv.size(); ++code) {
    const float* r = glyphs[code].values;
    const float left = r[0] + texOffsetX, top = r[1] + texOffsetY;
    const float right = left + r[2], bottom = top + r[3];
    // Written so that NaN fails every comparison and the glyph is dropped.
    const bool inside = left >= 0 && top >= 0 && r[2] >= 0 && r[3] >= 0 && right <= width && bottom <= height;
    if (!inside) continue;
    // In a 256 by 256 image without offsets, the rectangle x 16, y 32, 8 wide, 16 high becomes
    // 0.0625, 0.125, 0.09375, 0.1875.
    uv[code] = {left / width, top / height, right / width, bottom / height};
  }
}

ResultCode CFont::CreateVertexBuffer() {
  // The old buffer goes first, so a failure below leaves the font with none and DrawTextRun
  // refuses to draw.
  ReleaseVertexBuffer();
  if (device == nullptr) return kResultFail;
  vertexBuffer = device->CreateVertexBuffer(kBufferBytes);
  if (!vertexBuffer) return kResultFail;
  writePos = drawnPos = 0;
  dirty = false;
  return kResultOk;
}

void CFont::RestartBatch() {
  // Must precede the reset, since the flush finds the queued glyphs by these positions.
  FlushBatch();
  writePos = drawnPos = 0;
  dirty = false;
}

// Glyphs still queued are dropped, not drawn.
void CFont::ReleaseVertexBuffer() {
  vertexBuffer.reset();
  writePos = drawnPos = 0;
  dirty = false;
}

void CFont::Release() {
  ReleaseVertexBuffer();
  texture.reset();
  device = nullptr;
}

// as_const picks the const overload; without it this function would call itself forever.
CFont& CFont::ImageOwner() { return const_cast<CFont&>(std::as_const(*this).ImageOwner()); }

const CFont& CFont::ImageOwner() const {
  // Fonts share only with fonts loaded before them, so the chain ends; the bound guards a table
  // whose fonts were loaded out of order.
  const CFont* owner = this;
  for (int step = 0; step < kFontSlotCount && owner->sharedFont != nullptr; ++step) owner = owner->sharedFont;
  return *owner;
}

// Used as a divisor, so a zero, negative or non-finite scale counts as 1.
float CFont::Scale() const { return std::isfinite(texScale) && texScale > 0 ? texScale : 1.0f; }

float CFont::GlyphWidth(uint8_t code) const {
  const GlyphUv& g = uv[code];
  // Turns the texture span back into image pixels, then scales: 8 pixels at scale 2 measure 4.
  return (g.uMax - g.uMin) * static_cast<float>(texWidth) / Scale();
}

float CFont::GlyphHeight(uint8_t code) const {
  const GlyphUv& g = uv[code];
  return (g.vMax - g.vMin) * static_cast<float>(texHeight) / Scale();
}

// Glyph 0 sets the line height for the whole font; if its rectangle was dropped, lines are 0 high.
float CFont::LineHeight() const { return GlyphHeight(0); }

ResultCode CFont::MeasureText(const char* text, int* width, int* height) const {
  if (text == nullptr || width == nullptr || height == nullptr) return kResultFail;
  // Starts at one line and adds one per break: with glyphs 8 by 16 at scale 1, "ab\ncd" measures
  // 16 by 32.
  float x = 0, widest = 0, total = LineHeight();
  for (const char* p = text; *p != 0; ++p) {
    // Plain char may be signed, and 0xB6 would then never compare equal.
    const uint8_t code = static_cast<uint8_t>(*p);
    if (code == '\n' || code == 0xB6) {
      x = 0;
      total += LineHeight();
    } else if (code >= 32) {
      x += GlyphWidth(code);
      widest = std::max(widest, x);
    }
  }
  *width = platform::TruncateToInt32(std::round(widest));
  *height = platform::TruncateToInt32(std::round(total));
  return kResultOk;
}
