// Image files from outside (PNG, JPEG, DDS), told apart by their first bytes as every image load
// does: decoded from memory with each DXT level decoded to pixels, then loaded from a file as a
// texture twice, once as the file holds it with its whole mip chain, once converted to 32-bit
// colour at half size with a colour key, as interface sheets are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "gfx/dxt_decode.h"
#include "gfx/image_file.h"
#include "gfx/image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage image;
  std::string error;
  if (DecodeImage(data, size, image, error) && IsCompressedFormat(image.info.format)) {
    std::vector<uint32_t> pixels;
    for (const TextureLevel& level : image.levels)
      DecodeDxtLevel(image.info.format, level.width, level.height, level.bytes.data(), level.bytes.size(), pixels);
  }

  const std::filesystem::path file = ScratchFolder() / "fuzz.img";
  WriteInputFile(file, data, size);
  ImageInfo info;
  DeviceTexturePtr texture;
  CreateTextureFromFile(file.string(), kImageSizeFromFile, kImageSizeFromFile, 0, 0, TextureFormat::kUnknown,
                        TexturePool::kManaged, kImageFilterDefault, kImageFilterDefault, 0, &info, texture);
  if (texture != nullptr) {
    texture.reset();
    CreateTextureFromFile(file.string(), (info.width + 1) / 2, (info.height + 1) / 2, 1, 0, TextureFormat::kA8R8G8B8,
                          TexturePool::kManaged, kImageFilterLinear, kImageFilterDefault, 0xFFFF00FFu, nullptr,
                          texture);
  }
  return 0;
}
