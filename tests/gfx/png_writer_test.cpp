/*
 * Checks that WritePng returns false and leaves no file when the size does not fit the pixels or
 * the folder is missing, and otherwise writes a PNG.
 */
#include "gfx/png_writer.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace png_writer_test {

TEST(PngWriter, RefusesWhatItCannotWriteAndLeavesNoFile) {
  TempFolder folder;
  const std::vector<uint32_t> four(4, 0xFF00FF00u);
  struct Case {
    const char* what;
    std::filesystem::path path;
    uint32_t width, height;
  };
  const Case cases[] = {
      {"zero width", folder.path() / "a.png", 0, 4},
      {"pixel count not width times height", folder.path() / "b.png", 3, 1},
      {"missing folder", folder.path() / "none" / "c.png", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WritePng(c.path, c.width, c.height, four)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
  }
  ASSERT_TRUE(WritePng(folder.path() / "d.png", 2, 2, four));
  // A PNG starts with the byte 0x89 followed by these three letters, hence the offset of 1.
  EXPECT_EQ(TempFolder::Read(folder.path() / "d.png").substr(1, 3), "PNG");
}

}  // namespace png_writer_test
