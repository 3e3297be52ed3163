/*
 * Works on levels of ARGB words: unpacks them from DXT blocks, then keys, crops, resizes or
 * reduces them to a format's precision. ResizeLevel picks nearest pixels, Shrink or Bilinear by
 * filter and size, and HalveLevel uses Shrink for mip levels. The functions share no state. Pixel
 * access is unchecked, so sizes must be non-zero and rectangles must lie inside their level.
 */
#include "gfx/image_transform.h"

#include <algorithm>
#include <bit>

#include "gfx/decoded_image.h"
#include "gfx/dxt_decode.h"

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Keeps the top `bits` bits of an 8-bit channel and repeats them into the low bits.
uint32_t KeepBits(uint32_t value, int bits) {
  const uint32_t top = value >> (8 - bits);
  uint32_t out = 0;
  // For 5 bits, 100 keeps 12; two copies make the 10-bit 396, and the shift below drops the 2
  // surplus bits, giving 99. A full 31 comes back as 255, where a plain shift would give 248.
  for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | top;
  return (out >> ((bits - 8 % bits) % bits)) & 0xFF;
}

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Rounds down, in 64 bits so the product cannot overflow: 8 pixels over 3 give 0, 2 and 5. Index
// `to` gives `from`, which Shrink needs as the end of its last box.
uint32_t Nearest(uint32_t index, uint32_t from, uint32_t to) {
  return static_cast<uint32_t>((static_cast<uint64_t>(index) * from) / to);
}

// The average of a block of source pixels, channel by channel, rounded to nearest.
uint32_t Average(const TextureLevel& level, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
  uint64_t sums[4] = {0, 0, 0, 0};
  const uint32_t* pixels = level.Pixels();
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * level.width + x];
      for (int c = 0; c < 4; ++c) sums[c] += Channel(p, 24 - 8 * c);
    }
  const uint64_t count = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
  uint32_t out[4];
  // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
  for (int c = 0; c < 4; ++c) out[c] = static_cast<uint32_t>((sums[c] + count / 2) / count);
  return Pack(out[0], out[1], out[2], out[3]);
}

TextureLevel Shrink(const TextureLevel& level, uint32_t width, uint32_t height) {
  TextureLevel out = MakeArgbLevel(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t y0 = Nearest(y, level.height, height);
    // When shrinking, boxes meet without gaps or overlap: 5 rows into 2 give rows 0 to 1 and 2 to
    // 4. The max keeps a box from being empty, which would divide by zero in Average.
    const uint32_t y1 = std::max(y0 + 1, Nearest(y + 1, level.height, height));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t x0 = Nearest(x, level.width, width);
      const uint32_t x1 = std::max(x0 + 1, Nearest(x + 1, level.width, width));
      out.Pixels()[static_cast<size_t>(y) * width + x] = Average(level, x0, x1, y0, y1);
    }
  }
  return out;
}

// Where a destination pixel's centre falls in the source, in 1/256 pixel steps, clamped to it.
int64_t SourcePosition(uint32_t index, uint32_t from, uint32_t to) {
  // 2 pixels stretched to 4 give -64, 64, 192 and 320, clamped to 0, 64, 192 and 256. The 128
  // taken off is half a pixel, as positions count from the first pixel's centre.
  const int64_t position = ((2 * static_cast<int64_t>(index) + 1) * from * 256) / (2 * static_cast<int64_t>(to)) - 128;
  return std::clamp<int64_t>(position, 0, (static_cast<int64_t>(from) - 1) * 256);
}

uint32_t Blend(uint32_t a, uint32_t b, uint32_t weightB) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t ca = Channel(a, shift), cb = Channel(b, shift);
    // The two weights add up to 256, so a channel never spills into the next: 10 and 20 at weight
    // 64 give 3328 >> 8 = 13.
    out |= ((ca * (256 - weightB) + cb * weightB + 128) >> 8) << shift;
  }
  return out;
}

TextureLevel Bilinear(const TextureLevel& level, uint32_t width, uint32_t height) {
  TextureLevel out = MakeArgbLevel(width, height);
  const uint32_t* in = level.Pixels();
  for (uint32_t y = 0; y < height; ++y) {
    const int64_t sy = SourcePosition(y, level.height, height);
    // The high bits pick the row, the low 8 the weight of the next one; the last row is its own
    // neighbour.
    const uint32_t y0 = static_cast<uint32_t>(sy >> 8), y1 = std::min(y0 + 1, level.height - 1);
    const uint32_t fy = static_cast<uint32_t>(sy & 255);
    for (uint32_t x = 0; x < width; ++x) {
      const int64_t sx = SourcePosition(x, level.width, width);
      const uint32_t x0 = static_cast<uint32_t>(sx >> 8), x1 = std::min(x0 + 1, level.width - 1);
      const uint32_t fx = static_cast<uint32_t>(sx & 255);
      const size_t row0 = static_cast<size_t>(y0) * level.width, row1 = static_cast<size_t>(y1) * level.width;
      const uint32_t top = Blend(in[row0 + x0], in[row0 + x1], fx);
      const uint32_t bottom = Blend(in[row1 + x0], in[row1 + x1], fx);
      out.Pixels()[static_cast<size_t>(y) * width + x] = Blend(top, bottom, fy);
    }
  }
  return out;
}

}  // namespace

TextureLevel ToArgbLevel(const TextureLevel& level, TextureFormat format) {
  if (!IsCompressedFormat(format)) return level;
  TextureLevel out;
  out.width = level.width;
  out.height = level.height;
  std::vector<uint32_t> argb;
  if (DecodeDxtLevel(format, level.width, level.height, level.bytes.data(), level.bytes.size(), argb)) {
    out.bytes.resize(argb.size() * 4);
    std::copy(argb.begin(), argb.end(), out.Pixels());
  } else {
    // Blocks that cannot be decoded give a blank level of the same size, so the caller still gets
    // one to work on.
    out = MakeArgbLevel(level.width, level.height);
  }
  return out;
}

void ApplyColourKey(TextureLevel& level, uint32_t colourKey) {
  if (colourKey == 0) return;
  uint32_t* pixels = level.Pixels();
  const size_t count = static_cast<size_t>(level.width) * level.height;
  // Alpha counts in the match: key 0xFFFF00FF leaves 0x80FF00FF alone.
  for (size_t i = 0; i < count; ++i)
    if (pixels[i] == colourKey) pixels[i] = 0;
}

TextureLevel CropLevel(const TextureLevel& level, const platform::Rect& rect) {
  const uint32_t width = static_cast<uint32_t>(rect.right - rect.left);
  const uint32_t height = static_cast<uint32_t>(rect.bottom - rect.top);
  TextureLevel out = MakeArgbLevel(width, height);
  for (uint32_t y = 0; y < height; ++y)
    std::copy_n(level.Pixels() + static_cast<size_t>(rect.top + y) * level.width + rect.left, width,
                out.Pixels() + static_cast<size_t>(y) * width);
  return out;
}

TextureLevel ResizeLevel(const TextureLevel& level, uint32_t width, uint32_t height, uint32_t filter) {
  if (width == level.width && height == level.height) return level;
  // kImageFilterDefault gives 0xFF here and so takes the averaging or blending path.
  const uint32_t kind = filter & 0xFF;
  if (kind == kImageFilterNone || kind == kImageFilterPoint) {
    TextureLevel out = MakeArgbLevel(width, height);
    for (uint32_t y = 0; y < height; ++y) {
      const size_t sourceRow = static_cast<size_t>(Nearest(y, level.height, height)) * level.width;
      for (uint32_t x = 0; x < width; ++x)
        out.Pixels()[static_cast<size_t>(y) * width + x] = level.Pixels()[sourceRow + Nearest(x, level.width, width)];
    }
    return out;
  }
  // One growing side is enough for Bilinear: 100 by 100 to 50 by 200 goes there.
  if (width <= level.width && height <= level.height) return Shrink(level, width, height);
  return Bilinear(level, width, height);
}

TextureLevel HalveLevel(const TextureLevel& level) {
  return Shrink(level, std::max(level.width / 2, 1u), std::max(level.height / 2, 1u));
}

uint32_t FullMipChainLength(uint32_t width, uint32_t height) {
  // The larger side decides: 300 takes 9 bits, and 300, 150, 75, 37, 18, 9, 4, 2, 1 are 9 levels.
  return static_cast<uint32_t>(std::bit_width(std::max(width, height)));
}

uint32_t ReducePixel(uint32_t argb, TextureFormat format) {
  const uint32_t a = Channel(argb, 24), r = Channel(argb, 16), g = Channel(argb, 8), b = Channel(argb, 0);
  switch (format) {
    case TextureFormat::kA4R4G4B4: return Pack(KeepBits(a, 4), KeepBits(r, 4), KeepBits(g, 4), KeepBits(b, 4));
    case TextureFormat::kR5G6B5: return Pack(255, KeepBits(r, 5), KeepBits(g, 6), KeepBits(b, 5));
    case TextureFormat::kX1R5G5B5: return Pack(255, KeepBits(r, 5), KeepBits(g, 5), KeepBits(b, 5));
    // One alpha bit is left, split at the middle: 127 gives 0 and 128 gives 255.
    case TextureFormat::kA1R5G5B5: return Pack(a >= 128 ? 255 : 0, KeepBits(r, 5), KeepBits(g, 5), KeepBits(b, 5));
    case TextureFormat::kR8G8B8:
    case TextureFormat::kX8R8G8B8: return argb | 0xFF000000u;
    default: return argb;
  }
}

void ReduceLevel(TextureLevel& level, TextureFormat format) {
  // Compressed levels hold blocks, not one word a pixel, so they must not be walked here.
  if (format == TextureFormat::kA8R8G8B8 || IsCompressedFormat(format)) return;
  uint32_t* pixels = level.Pixels();
  const size_t count = static_cast<size_t>(level.width) * level.height;
  for (size_t i = 0; i < count; ++i) pixels[i] = ReducePixel(pixels[i], format);
}

bool FormatHasAlpha(TextureFormat format) {
  switch (format) {
    case TextureFormat::kA8R8G8B8:
    case TextureFormat::kA1R5G5B5:
    case TextureFormat::kA4R4G4B4:
    // DXT1 counts because its blocks can mark pixels transparent.
    case TextureFormat::kDxt1:
    case TextureFormat::kDxt3:
    case TextureFormat::kDxt5: return true;
    default: return false;
  }
}
