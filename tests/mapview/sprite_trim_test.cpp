// Trimming a sprite's cell to what is not clear in it: the quad shrinks with the box, mirrored with
// the sprite, a clear texel kept round it; a sheet that cannot be read trims nothing.
#include "mapview/sprite_trim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gfx/png_writer.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace {

class SpriteTrimming : public testing::Test {
 protected:
  SpriteTrimming() : here_(folder_.path()) {
    // A 64-texel cell with an opaque block in columns 10-19 and rows 40-49.
    std::vector<uint32_t> argb(64 * 64, 0);
    for (int y = 40; y < 50; ++y)
      for (int x = 10; x < 20; ++x) argb[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)] = 0xFFFFFFFFu;
    EXPECT_TRUE(WritePng(folder_.path() / "SHEET.PNG", 64, 64, argb));
  }
  static HexSprite Sprite(bool flipH, bool flipV) {
    HexSprite sprite;
    sprite.source = {0, 0, 64, 64};
    sprite.left = 100.0f;
    sprite.bottom = 200.0f;
    sprite.size = 32.0f;  // two texels to a map pixel
    sprite.flipH = flipH;
    sprite.flipV = flipV;
    return sprite;
  }

  TempFolder folder_;
  ScopedCurrentFolder here_;
};

TEST_F(SpriteTrimming, TheQuadFollowsTheBoxAndItsMirrors) {
  SpriteTrim trim("SHEET.PNG");
  struct Case {
    bool flipH, flipV;
    float left, bottom;
  } cases[] = {
      // The box with its clear border: columns 9-20, rows 39-50 (12 texels: 6 map pixels).
      {false, false, 100.0f + 4.5f, 200.0f + 32.0f - 19.5f - 6.0f},
      {true, false, 100.0f + 32.0f - 10.5f, 200.0f + 32.0f - 19.5f - 6.0f},
      {false, true, 100.0f + 4.5f, 200.0f + 32.0f - 6.5f - 6.0f},
  };
  for (const Case& c : cases) {
    const SpriteQuad quad = trim.Trim(Sprite(c.flipH, c.flipV));
    EXPECT_EQ(quad.source.left, 9);
    EXPECT_EQ(quad.source.top, 39);
    EXPECT_EQ(quad.source.right, 21);
    EXPECT_EQ(quad.source.bottom, 51);
    EXPECT_FLOAT_EQ(quad.width, 6.0f);
    EXPECT_FLOAT_EQ(quad.height, 6.0f);
    EXPECT_FLOAT_EQ(quad.left, c.left) << c.flipH << c.flipV;
    EXPECT_FLOAT_EQ(quad.bottom, c.bottom) << c.flipH << c.flipV;
  }
}

TEST_F(SpriteTrimming, AnUnreadableSheetOrACellOutsideItTrimsNothing) {
  SpriteTrim missing("NONE.PNG");
  SpriteQuad quad = missing.Trim(Sprite(false, false));
  EXPECT_EQ(quad.source.right, 64);
  EXPECT_FLOAT_EQ(quad.width, 32.0f);
  SpriteTrim trim("SHEET.PNG");
  HexSprite outside = Sprite(false, false);
  outside.source = {64, 0, 128, 64};
  quad = trim.Trim(outside);
  EXPECT_EQ(quad.source.left, 64);
  EXPECT_FLOAT_EQ(quad.width, 32.0f);
}

}  // namespace
