#pragma once
// An image as a file reader hands it over: what the file says and its levels. PNG and JPEG give one
// level of 32-bit ARGB words (R8G8B8 images with alpha 255); DDS gives its levels in the file's
// format (ARGB words, or DXT blocks).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/device_texture.h"
#include "gfx/image_loader.h"

struct DecodedImage {
  ImageInfo info;
  std::vector<TextureLevel> levels;
};

// The largest image file the readers accept, so a damaged size field cannot make us read gigabytes.
inline constexpr uint64_t kMaxImageFileBytes = 256ull << 20;

// True when both sides are at least 1 and at most kMaxTextureSide, and the image holds at most
// kMaxImagePixels: readers check this against a header before they allocate anything for its pixels.
inline bool ImageSizeAcceptable(uint32_t width, uint32_t height) {
  return width >= 1 && height >= 1 && width <= kMaxTextureSide && height <= kMaxTextureSide &&
         uint64_t{width} * height <= kMaxImagePixels;
}

// A level of width by height ARGB words, all 0.
inline TextureLevel MakeArgbLevel(uint32_t width, uint32_t height) {
  TextureLevel level;
  level.width = width;
  level.height = height;
  level.bytes.assign(static_cast<size_t>(width) * height * 4, 0);
  return level;
}
