#pragma once
// Pixel work on levels of 32-bit ARGB words: colour keys, cut-outs, resizing, mip chains and the
// reduction of a level to the precision of a device format.
#include <cstdint>

#include "gfx/device_texture.h"
#include "platform/main_window.h"

// Any level as ARGB words: DXT blocks are decoded, other levels are copied.
TextureLevel ToArgbLevel(const TextureLevel& level, TextureFormat format);

// Pixels equal to the key (all 32 bits) become transparent black; a key of 0 changes nothing.
void ApplyColourKey(TextureLevel& level, uint32_t colourKey);

// True when the rectangle is non-empty and inside a width by height image.
bool RectInside(const platform::Rect& rect, uint32_t width, uint32_t height);

TextureLevel CropLevel(const TextureLevel& level, const platform::Rect& rect);

// Resizes with the filter's low byte: none (1) and point (2) take the nearest pixel; every other
// filter averages the covered pixels when shrinking (a box) and blends the four nearest when
// enlarging (bilinear).
TextureLevel ResizeLevel(const TextureLevel& level, uint32_t width, uint32_t height, uint32_t filter);

// The next mip level: each pixel the average of the 2 by 2 pixels above it (edges clamp).
TextureLevel HalveLevel(const TextureLevel& level);

// The number of levels down to 1 by 1.
uint32_t FullMipChainLength(uint32_t width, uint32_t height);

// A pixel reduced to what the format holds, written back as ARGB: A4R4G4B4 keeps the top 4 bits of
// each channel (repeated into the low bits, so 0xF stays 0xFF), R5G6B5 and X1R5G5B5 keep 5 or 6 bits
// with alpha 255, A1R5G5B5 keeps alpha 0 or 255, R8G8B8 and X8R8G8B8 set alpha 255, A8R8G8B8 keeps
// everything.
uint32_t ReducePixel(uint32_t argb, TextureFormat format);
void ReduceLevel(TextureLevel& level, TextureFormat format);

// True when the format keeps an alpha channel.
bool FormatHasAlpha(TextureFormat format);
