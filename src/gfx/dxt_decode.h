#pragma once
// Software decoding of DXT1, DXT3 and DXT5 (S3TC) blocks into 32-bit ARGB words. The image loader
// uses it to convert compressed files, and the GL back end where the driver offers no S3TC.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/device_texture.h"

// Bytes of one 4 by 4 block: 8 for DXT1, 16 for DXT3 and DXT5; 0 for other formats.
uint32_t DxtBlockBytes(TextureFormat format);

// Bytes of a whole level of the given size (blocks cover partial edges); 0 for other formats.
uint64_t DxtLevelBytes(TextureFormat format, uint32_t width, uint32_t height);

// Decodes one block into 16 pixels, rows top first. DXT1 blocks whose first colour is not above
// the second have a transparent black fourth colour.
void DecodeDxtBlock(TextureFormat format, const uint8_t* block, uint32_t pixels[16]);

// Decodes a level of width by height pixels from `bytes` (DxtLevelBytes long). False
// when the format is not DXT or the bytes are too few.
bool DecodeDxtLevel(TextureFormat format, uint32_t width, uint32_t height, const uint8_t* bytes,
                    size_t byteCount, std::vector<uint32_t>& argb);
