/*
 * Builds a one-level uncompressed DDS file in a string and hands it to the platform's atomic file
 * write. The string starts zero-filled, so header fields that are not set explicitly stay 0.
 */
#include "gfx/dds_writer.h"

#include "gfx/dds_reader.h"
#include "platform/files.h"

namespace {

constexpr uint32_t kDescriptionBytes = 124;
constexpr uint32_t kPixelFormatBytes = 32;
// Caps, height, width, pitch and pixel format are given; the pitch is the row's bytes.
constexpr uint32_t kHeaderFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;
constexpr uint32_t kPixelAlphaAndRgb = 0x1 | 0x40;
constexpr uint32_t kCapsTexture = 0x1000;

// Stores the lowest byte first, as DDS fields require. It overwrites in place, so the string must
// already reach at + 4.
void PutU32(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<std::string> EncodeDds(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  // Widened before multiplying, so the product is not cut to 32 bits where size_t is 64.
  if (width == 0 || height == 0 || argb.size() != static_cast<size_t>(width) * height) return std::nullopt;
  std::string out(kDdsHeaderBytes + argb.size() * 4, '\0');
  out.replace(0, 4, "DDS ");
  PutU32(out, 4, kDescriptionBytes);
  PutU32(out, 8, kHeaderFlags);
  PutU32(out, 12, height);
  PutU32(out, 16, width);
  PutU32(out, 20, width * 4);
  PutU32(out, 76, kPixelFormatBytes);
  PutU32(out, 80, kPixelAlphaAndRgb);
  PutU32(out, 88, 32);
  PutU32(out, 92, 0x00FF0000u);  // red, green, blue, alpha masks of an ARGB word
  PutU32(out, 96, 0x0000FF00u);
  PutU32(out, 100, 0x000000FFu);
  PutU32(out, 104, 0xFF000000u);
  PutU32(out, 108, kCapsTexture);
  // Lowest byte first turns 0xAARRGGBB into B, G, R, A, which matches the masks above.
  for (size_t i = 0; i < argb.size(); ++i) PutU32(out, kDdsHeaderBytes + 4 * i, argb[i]);
  return out;
}

bool WriteDds(const std::filesystem::path& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  const std::optional<std::string> bytes = EncodeDds(width, height, argb);
  // Refused input returns before the path is touched.
  if (!bytes) return false;
  return platform::WriteFileAtomically(path, *bytes);
}
