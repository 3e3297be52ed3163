/*
 * Decodes S3TC blocks into ARGB words. DecodeDxtLevel walks the blocks of a level, DecodeDxtBlock
 * turns each into 16 pixels, and the part that lies inside the image is copied out. The colour
 * half is decoded first with its own alpha, and for DXT3 and DXT5 a second step then replaces that
 * alpha.
 */
#include "gfx/dxt_decode.h"

namespace {

uint32_t ReadU16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }

uint32_t ReadU32(const uint8_t* p) { return ReadU16(p) | (ReadU16(p + 2) << 16); }

struct Rgb {
  uint32_t r, g, b;
};

// Repeats the top bits in the low ones so the full range is reached: 31 becomes 255, and 16
// becomes 128 | 4 = 132.
Rgb Expand565(uint32_t c) {
  const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

uint32_t Argb(uint32_t a, const Rgb& c) { return (a << 24) | (c.r << 16) | (c.g << 8) | c.b; }

// Weighted mean, rounded down: 255 and 0 with weights 2 and 1 give 170. The weights must not both
// be 0.
Rgb Mix(const Rgb& x, uint32_t wx, const Rgb& y, uint32_t wy) {
  const uint32_t sum = wx + wy;
  return {(x.r * wx + y.r * wy) / sum, (x.g * wx + y.g * wy) / sum, (x.b * wx + y.b * wy) / sum};
}

// The colour half of every block: two 565 endpoints and 2-bit indices. `fourColours` forces the
// four-colour mode that DXT3 and DXT5 always use; alpha is filled in by the caller.
void DecodeColours(const uint8_t* block, bool fourColours, uint32_t pixels[16]) {
  const uint32_t c0 = ReadU16(block), c1 = ReadU16(block + 2);
  const Rgb e0 = Expand565(c0), e1 = Expand565(c1);
  uint32_t palette[4];
  palette[0] = Argb(255, e0);
  palette[1] = Argb(255, e1);
  // The order of the raw 565 words selects the mode in DXT1, so the endpoints cannot be swapped
  // freely.
  if (fourColours || c0 > c1) {
    palette[2] = Argb(255, Mix(e0, 2, e1, 1));
    palette[3] = Argb(255, Mix(e0, 1, e1, 2));
  } else {
    palette[2] = Argb(255, Mix(e0, 1, e1, 1));
    palette[3] = 0;
  }
  const uint32_t indices = ReadU32(block + 4);
  // Pixel 0 uses the lowest two bits, so each index byte is one row of four pixels.
  for (int i = 0; i < 16; ++i) pixels[i] = palette[(indices >> (2 * i)) & 3];
}

void SetAlpha(uint32_t& pixel, uint32_t alpha) { pixel = (pixel & 0x00FFFFFFu) | (alpha << 24); }

void DecodeExplicitAlpha(const uint8_t* block, uint32_t pixels[16]) {
  for (int i = 0; i < 16; ++i) {
    const uint32_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 15;
    // Times 17 spreads 0 to 15 over 0 to 255: 8 becomes 136 and 15 becomes 255.
    SetAlpha(pixels[i], nibble * 17);
  }
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint32_t pixels[16]) {
  const uint32_t a0 = block[0], a1 = block[1];
  uint32_t palette[8] = {a0, a1};
  if (a0 > a1) {
    // Six steps between the endpoints: 255 and 0 give 218 at index 2 and 36 at index 7.
    for (uint32_t i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    // Four steps between the endpoints, which leaves two entries for fixed 0 and 255: endpoints 0
    // and 255 give 51 at index 2.
    for (uint32_t i = 1; i < 5; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    palette[6] = 0;
    palette[7] = 255;
  }
  uint64_t indices = 0;
  // Sixteen 3-bit indices fill 48 bits and some straddle a byte boundary, so all six bytes are
  // joined before any is extracted.
  for (int i = 0; i < 6; ++i) indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) SetAlpha(pixels[i], palette[(indices >> (3 * i)) & 7]);
}

}  // namespace

uint32_t DxtBlockBytes(TextureFormat format) {
  switch (format) {
    case TextureFormat::kDxt1: return 8;
    case TextureFormat::kDxt3:
    case TextureFormat::kDxt5: return 16;
    default: return 0;
  }
}

uint64_t DxtLevelBytes(TextureFormat format, uint32_t width, uint32_t height) {
  // Widened before adding 3, so a large side cannot wrap. A side of 5 needs 2 blocks.
  const uint64_t blocksWide = (static_cast<uint64_t>(width) + 3) / 4;
  const uint64_t blocksHigh = (static_cast<uint64_t>(height) + 3) / 4;
  return blocksWide * blocksHigh * DxtBlockBytes(format);
}

void DecodeDxtBlock(TextureFormat format, const uint8_t* block, uint32_t pixels[16]) {
  switch (format) {
    case TextureFormat::kDxt1: DecodeColours(block, false, pixels); break;
    case TextureFormat::kDxt3:
      // The colours must come first: DecodeColours writes whole words and would overwrite the
      // alpha.
      DecodeColours(block + 8, true, pixels);
      DecodeExplicitAlpha(block, pixels);
      break;
    case TextureFormat::kDxt5:
      DecodeColours(block + 8, true, pixels);
      DecodeInterpolatedAlpha(block, pixels);
      break;
    default:
      for (int i = 0; i < 16; ++i) pixels[i] = 0;
  }
}

bool DecodeDxtLevel(TextureFormat format, uint32_t width, uint32_t height, const uint8_t* bytes,
                    size_t byteCount, std::vector<uint32_t>& argb) {
  const uint32_t blockBytes = DxtBlockBytes(format);
  if (blockBytes == 0 || byteCount < DxtLevelBytes(format, width, height)) return false;
  argb.assign(static_cast<size_t>(width) * height, 0);
  const uint32_t blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
  uint32_t pixels[16];
  for (uint32_t by = 0; by < blocksHigh; ++by) {
    for (uint32_t bx = 0; bx < blocksWide; ++bx) {
      DecodeDxtBlock(format, bytes + (static_cast<size_t>(by) * blocksWide + bx) * blockBytes, pixels);
      // Pixels of an edge block beyond the image are skipped: at width 5 the second block supplies
      // only its first column.
      for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y)
        for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x)
          argb[static_cast<size_t>(by * 4 + y) * width + bx * 4 + x] = pixels[y * 4 + x];
    }
  }
  return true;
}
