// A DDS file of our writing reads back as the image written, alpha included.
#include "gfx/dds_writer.h"

#include <gtest/gtest.h>

#include "gfx/dds_reader.h"
#include "gfx/image_loader.h"

namespace dds_writer_test {

// The six pixels mix alpha values, with colour kept under low alpha as in 0x01020304, so a channel
// swap or a multiplication by alpha would show.
TEST(DdsWriter, WhatItWritesReadsBackWordForWord) {
  const std::vector<uint32_t> argb = {0xFF102030, 0x80FFFFFF, 0x00000000, 0x7F0A0B0C, 0xFFFF0000, 0x01020304};
  const auto bytes = EncodeDds(3, 2, argb);
  ASSERT_TRUE(bytes.has_value());
  // Four bytes a pixel with no row padding: 24 bytes follow the header for 3 x 2.
  EXPECT_EQ(bytes->size(), kDdsHeaderBytes + argb.size() * 4);
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodeDds(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), image, error)) << error;
  EXPECT_EQ(image.info.width, 3u);
  EXPECT_EQ(image.info.height, 2u);
  EXPECT_EQ(image.info.format, TextureFormat::kA8R8G8B8);
  ASSERT_EQ(image.levels.size(), 1u);
  const uint32_t* pixels = image.levels[0].Pixels();
  EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + argb.size()), argb);

  EXPECT_FALSE(EncodeDds(0, 2, {}).has_value());
  // 2 x 2 needs four pixels and six are given; the encoder refuses rather than cutting the rest
  // off.
  EXPECT_FALSE(EncodeDds(2, 2, argb).has_value()) << "a pixel count that is not width x height";
}

}  // namespace dds_writer_test
