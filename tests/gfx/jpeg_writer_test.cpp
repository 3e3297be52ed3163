/*
 * Checks the JPEG writer from both ends: bad arguments must fail without leaving a file, and good
 * pixels must encode to bytes that the reader decodes to nearly the same colours.
 */
#include "gfx/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/decoded_image.h"
#include "gfx/jpeg_reader.h"
#include "support/temp_folder.h"

namespace jpeg_writer_test {

TEST(JpegWriter, RefusesWhatItCannotWriteAndLeavesNoFile) {
  TempFolder folder;
  const std::vector<uint32_t> four(4, 0xFF00FF00u);
  struct Case {
    const char* what;
    std::filesystem::path path;
    uint32_t width, height;
    int quality;
  };
  // The same four pixels go to each case, so 3 by 1 is one short, while the last two cases have a
  // fitting size and fail on the quality or the path. The writer must not create the missing
  // folder.
  const Case cases[] = {
      {"zero width", folder.path() / "a.jpg", 0, 4, 90},
      {"pixel count not width times height", folder.path() / "b.jpg", 3, 1, 90},
      {"quality above 100", folder.path() / "c.jpg", 2, 2, 101},
      {"missing folder", folder.path() / "none" / "d.jpg", 2, 2, 90},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteJpeg(c.path, c.width, c.height, four, c.quality)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
  }
}

// Two flat halves come back through the program's reader in their colours, and a second encoding
// gives the same bytes (content written by the tools must be reproducible).
TEST(JpegWriter, TheReaderGetsTheColoursBackAndTheBytesRepeat) {
  constexpr uint32_t kSide = 32;
  std::vector<uint32_t> pixels(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) pixels[y * kSide + x] = x < kSide / 2 ? 0xFF2060A0u : 0xFFC08040u;
  const auto encoded = EncodeJpeg(kSide, kSide, pixels, 95);
  ASSERT_TRUE(encoded.has_value());
  EXPECT_EQ(EncodeJpeg(kSide, kSide, pixels, 95), encoded);
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodeJpeg(reinterpret_cast<const uint8_t*>(encoded->data()), encoded->size(), image, error)) << error;
  ASSERT_EQ(image.info.width, kSide);
  ASSERT_EQ(image.info.height, kSide);
  // Allows a difference of 6 in each colour channel for the lossy coding, but alpha must be
  // exactly 0xFF.
  const auto near = [](uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 6)
        return false;
    return (got >> 24) == 0xFF;
  };
  // The samples are in row 8 at columns 4 and 28, well away from the edge between the halves at
  // column 16.
  const uint32_t* words = reinterpret_cast<const uint32_t*>(image.levels[0].bytes.data());
  EXPECT_TRUE(near(words[8 * kSide + 4], 0xFF2060A0u));
  EXPECT_TRUE(near(words[8 * kSide + 28], 0xFFC08040u));
}

}  // namespace jpeg_writer_test
