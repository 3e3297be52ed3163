#pragma once
// The font the benchmarks draw with: 256 glyphs of 7 by 15 pixels on a blank 256 by 256 image of
// the null device, with its vertex buffer.
#include <memory>

#include "gfx/font.h"
#include "gfx/graphics.h"

inline FontRecord BenchFontRecord() {
  FontRecord record;
  record.fontImage = "BENCH";
  record.texWidth = 256;
  record.texHeight = 256;
  for (int code = 0; code < kGlyphCount; ++code)
    record.glyphs[static_cast<size_t>(code)] = {{static_cast<float>(code % 32 * 8), static_cast<float>(code / 32 * 16), 7, 15}};
  return record;
}

// Gives a font made from BenchFontRecord its image and buffer on the program's graphics device.
inline void PrepareBenchFont(CFont& font) {
  font.BuildGlyphTable();
  CreateBlankTexture(256, 256, 1, 0, TextureFormat::kA4R4G4B4, TexturePool::kManaged, font.texture);
  font.device = Graphics().Device();
  font.CreateVertexBuffer();
}
