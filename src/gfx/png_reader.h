#pragma once
// PNG files through libpng: any colour type and bit depth becomes 8-bit ARGB words. libpng errors
// come back as a false result with a message, never as an exit or a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/decoded_image.h"

// Reads the header only. Format A8R8G8B8 when the image carries alpha (an alpha channel or a
// transparency chunk), else R8G8B8.
bool ReadPngInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error);

// Decodes the whole image into one level. Sizes are checked before the pixels are allocated.
bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error);
