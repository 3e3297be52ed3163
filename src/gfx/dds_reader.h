#pragma once
// DDS files of our own reading: the 128-byte header ("DDS " and a 124-byte description), then the
// levels one after another. Held: uncompressed 32-bit colour (any byte order of the channel masks;
// no alpha mask gives alpha 255) and DXT1, DXT3 and DXT5, each with its mip levels. Cube maps,
// volumes, the extended header and other pixel formats are refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/decoded_image.h"

inline constexpr size_t kDdsHeaderBytes = 128;

bool ReadDdsInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error);

// Uncompressed files become ARGB words (format A8R8G8B8, or X8R8G8B8 without alpha); DXT levels
// are kept as blocks in the file's format.
bool DecodeDds(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error);
