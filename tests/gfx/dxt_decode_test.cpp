/*
 * Hand-made DXT blocks are decoded and compared with pixels worked out from the format's rules.
 * ColourBlock builds the eight colour bytes, an alpha half is put in front for DXT3 and DXT5, and
 * Decode turns one block into 16 ARGB words. A second test decodes a whole level whose width is no
 * multiple of four and checks the refusals.
 */
#include "gfx/dxt_decode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace dxt_decode_test {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlack = 0xFF000000u;

// A colour half: endpoints red (0xF800) and black (0x0000) in either order, and per-pixel indices.
std::string ColourBlock(uint16_t c0, uint16_t c1, uint32_t indices) {
  // Endpoints and indices are stored low byte first; each index byte is one row, with its leftmost
  // pixel in the lowest two bits.
  std::string b(8, '\0');
  b[0] = static_cast<char>(c0);
  b[1] = static_cast<char>(c0 >> 8);
  b[2] = static_cast<char>(c1);
  b[3] = static_cast<char>(c1 >> 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>(indices >> (8 * i));
  return b;
}

// Pixels 0..3 take indices 0..3, the rest index 0.
constexpr uint32_t kIndices0123 = 0b11100100;

// The block must be 8 bytes for DXT1 and 16 for DXT3 and DXT5.
std::array<uint32_t, 16> Decode(TextureFormat format, const std::string& block) {
  std::array<uint32_t, 16> pixels{};
  DecodeDxtBlock(format, reinterpret_cast<const uint8_t*>(block.data()), pixels.data());
  return pixels;
}

// For DXT1 the endpoint order picks the mode. Red first gives four colours, with thirds at 0xAA
// and 0x55; black first gives three, with the half at 0x7F and index 3 transparent. DXT3 ignores
// the order.
TEST(DxtDecode, KnownBlocksGiveTheirPixels) {
  struct Case {
    const char* what;
    TextureFormat format;
    std::string block;
    std::array<uint32_t, 4> firstRow;
    uint32_t rest;
  };
  // Alpha halves: DXT3 nibbles 0, 5, 10, 15 then 15; DXT5 endpoints 255 and 0 with indices 0, 2, 3
  // and 7 on the first row, and endpoints 100 and 200 (six-value mode) with indices 6, 7, 1, 0.
  const std::string dxt3Alpha = std::string("\x50\xFA", 2) + std::string(6, '\xFF');
  std::string dxt5Alpha = std::string("\xFF\x00", 2) + std::string(6, '\0');
  // Indices are three bits wide, so pixel 2 takes bits 6 to 8 and its top bit falls into the next
  // byte. Index 2 stands for 6 x 255 / 7 = 218, which is 0xDA.
  dxt5Alpha[2] = static_cast<char>(0 | (2 << 3) | (3 << 6));  // pixels 0, 1, 2 (low bits of 2)
  dxt5Alpha[3] = static_cast<char>((3 >> 2) | (7 << 1));      // pixel 3 = 7
  std::string dxt5SixValues = std::string("\x64\xC8", 2) + std::string(6, '\0');  // a0 100 < a1 200
  // In six-value mode index 6 is alpha 0 and index 7 is 255, whatever the endpoints are.
  dxt5SixValues[2] = static_cast<char>(6 | (7 << 3) | (1 << 6));
  const Case cases[] = {
      {"DXT1 four colours", TextureFormat::kDxt1, ColourBlock(0xF800, 0x0000, kIndices0123),
       {kRed, kBlack, 0xFFAA0000u, 0xFF550000u}, kRed},
      {"DXT1 three colours and transparent", TextureFormat::kDxt1, ColourBlock(0x0000, 0xF800, kIndices0123),
       {kBlack, kRed, 0xFF7F0000u, 0x00000000u}, kBlack},
      {"DXT3 explicit alpha, always four colours", TextureFormat::kDxt3,
       dxt3Alpha + ColourBlock(0x0000, 0xF800, kIndices0123),
       {0x00000000u, 0x55FF0000u, 0xAA550000u, 0xFFAA0000u}, kBlack},
      {"DXT5 eight alphas", TextureFormat::kDxt5, dxt5Alpha + ColourBlock(0xF800, 0x0000, 0),
       {0xFFFF0000u, 0xDAFF0000u, 0xB6FF0000u, 0x24FF0000u}, 0xFFFF0000u},
      {"DXT5 six alphas with 0 and 255", TextureFormat::kDxt5, dxt5SixValues + ColourBlock(0xF800, 0x0000, 0),
       {0x00FF0000u, 0xFFFF0000u, 0xC8FF0000u, 0x64FF0000u}, 0x64FF0000u},
  };
  for (const Case& c : cases) {
    const auto pixels = Decode(c.format, c.block);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[i], c.firstRow[i]) << c.what << " pixel " << i;
    for (int i = 4; i < 16; ++i) EXPECT_EQ(pixels[i], c.rest) << c.what << " pixel " << i;
  }
}

TEST(DxtDecode, LevelsClipPartialBlocksAndRefuseShortData) {
  // A 5 by 2 level: two blocks across, the second all black, the first all red.
  const std::string bytes = ColourBlock(0xF800, 0, 0) + ColourBlock(0, 0, 0);
  std::vector<uint32_t> argb;
  ASSERT_TRUE(DecodeDxtLevel(TextureFormat::kDxt1, 5, 2, reinterpret_cast<const uint8_t*>(bytes.data()),
                             bytes.size(), argb));
  // Two blocks hold 8 x 4 pixels, but only the 5 x 2 inside the level are kept, packed in rows of
  // five.
  ASSERT_EQ(argb.size(), 10u);
  EXPECT_EQ(argb[3], kRed);
  EXPECT_EQ(argb[4], kBlack);
  EXPECT_EQ(argb[5 + 3], kRed);
  EXPECT_EQ(DxtLevelBytes(TextureFormat::kDxt5, 5, 2), 32u);
  // One byte short of the two 8-byte blocks.
  EXPECT_FALSE(DecodeDxtLevel(TextureFormat::kDxt1, 5, 2, reinterpret_cast<const uint8_t*>(bytes.data()), 15, argb));
  // An uncompressed format is refused even though there are bytes enough.
  EXPECT_FALSE(DecodeDxtLevel(TextureFormat::kA8R8G8B8, 1, 1, reinterpret_cast<const uint8_t*>(bytes.data()), 16, argb));
}

}  // namespace dxt_decode_test
