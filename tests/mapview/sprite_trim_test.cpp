// Cutting a sprite's cell into bands trimmed to what is not clear in them: the quads follow the
// bands, mirrored with the sprite, a clear texel kept round them; a sheet that cannot be read, or a
// cell outside it, is drawn whole.
#include "mapview/sprite_trim.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "gfx/png_writer.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace sprite_trim_test {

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

TEST_F(SpriteTrimming, BandsFollowWhatIsInTheCellAndItsMirrors) {
  SpriteTrim trim("SHEET.PNG");
  std::array<SpriteQuad, SpriteTrim::kMostBands> quads;
  // Bands of four rows: those of rows 36-51 touch the block (rows 40-49, with a row either side);
  // each spans its columns 10-19 with a clear column either side.
  ASSERT_EQ(trim.Trim(Sprite(false, false), quads), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(quads[i].source.left, 9);
    EXPECT_EQ(quads[i].source.right, 21);
    EXPECT_EQ(quads[i].source.top, 36 + 4 * i);
    EXPECT_EQ(quads[i].source.bottom, 40 + 4 * i);
    EXPECT_FLOAT_EQ(quads[i].width, 6.0f);
    EXPECT_FLOAT_EQ(quads[i].height, 2.0f);
    if (i > 0) {
      EXPECT_EQ(quads[i].bottom + quads[i].height, quads[i - 1].bottom) << "bands meet exactly";
    }
  }
  struct Case {
    bool flipH, flipV;
    float left, bottom;  // of the first band
  } cases[] = {
      {false, false, 100.0f + 4.5f, 232.0f - 20.0f},
      {true, false, 132.0f - 10.5f, 232.0f - 20.0f},
      {false, true, 100.0f + 4.5f, 232.0f - 14.0f},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(trim.Trim(Sprite(c.flipH, c.flipV), quads), 4);
    EXPECT_FLOAT_EQ(quads[0].left, c.left) << c.flipH << c.flipV;
    EXPECT_FLOAT_EQ(quads[0].bottom, c.bottom) << c.flipH << c.flipV;
  }
  HexSprite clear = Sprite(false, false);
  clear.source = {0, 0, 8, 8};
  EXPECT_EQ(trim.Trim(clear, quads), 0) << "nothing in the cell";
}

TEST_F(SpriteTrimming, AnUnreadableSheetOrACellOutsideItDrawsTheWholeCell) {
  std::array<SpriteQuad, SpriteTrim::kMostBands> quads;
  SpriteTrim missing("NONE.PNG");
  ASSERT_EQ(missing.Trim(Sprite(false, false), quads), 1);
  EXPECT_EQ(quads[0].source.right, 64);
  EXPECT_FLOAT_EQ(quads[0].width, 32.0f);
  EXPECT_FLOAT_EQ(quads[0].bottom, 200.0f);
  SpriteTrim trim("SHEET.PNG");
  HexSprite outside = Sprite(false, false);
  outside.source = {64, 0, 128, 64};
  ASSERT_EQ(trim.Trim(outside, quads), 1);
  EXPECT_EQ(quads[0].source.left, 64);
  EXPECT_FLOAT_EQ(quads[0].height, 32.0f);
}

}  // namespace sprite_trim_test
