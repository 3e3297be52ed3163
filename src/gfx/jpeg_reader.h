#pragma once
// JPEG files through libjpeg-turbo: greyscale and colour images become ARGB words with alpha 255.
// libjpeg errors come back as a false result with a message; a file that libjpeg can only finish
// with warnings (cut short, damaged data) is refused too, so a half-grey picture is never shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/decoded_image.h"

bool ReadJpegInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error);

bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error);
