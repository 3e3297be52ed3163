// The pictures that tools/make_pictures writes into content/: the sizes the shell, the cursor code
// and the map effects rely on, with an alpha channel.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/png_header.h"

namespace content_pictures_test {

TEST(ContentPictures, SplashPicturesTheCursorSheetAndTheEffectSheetHaveTheirSizes) {
  struct Case {
    const char* gamePath;
    uint32_t width;
    uint32_t height;
  };
  const Case cases[] = {
      {"GRAPHICS\\PUBSPLASH.PNG", 1024, 768},
      {"GRAPHICS\\SPLASH.PNG", 1024, 768},
      {"GRAPHICS\\SPLASHBOX.PNG", 1024, 768},
      {"GRAPHICS\\CURSORS.PNG", 8 * 32, 32},    // eight 32 by 32 cells side by side
      {"GRAPHICS\\EBITS.PNG", 8 * 64, 8 * 64},  // the map effects' frames, 8 to a row and 8 rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamePath);
    PngHeader png;
    ASSERT_TRUE(ReadPngHeader(platform::ResolvePath(c.gamePath, VT_SOURCE_CONTENT_DIR), png));
    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, c.height);
    EXPECT_EQ(png.colourType, 6);
  }
}

}  // namespace content_pictures_test
