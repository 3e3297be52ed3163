// Leader portraits: the picture a leader names, the default portrait for none or a missing one,
// and one texture per leader, renewed rather than made again.
#include "gfx/leader_portraits.h"

#include <gtest/gtest.h>

#include <memory>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "shell_support/image_fixtures.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/game_data_records.h"

namespace leader_portraits_test {

// The tests tell pictures apart by file name, so one flat colour does for every portrait.
uint32_t Grey(uint32_t, uint32_t) { return 0xFF808080u; }

// Runs each test in an empty temporary folder made the current one, so that relative portrait
// paths lead to the files the test writes, and with a null device attached before the first load.
class LeaderPortraitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(graphics.AttachDevice(std::make_unique<NullRenderDevice>(640, 480)), kResultOk);
  }
  void WritePortrait(int number) {
    WriteTestPng(folder.path() / "Graphics" / "People" / ("pic" + std::to_string(number) + ".png"), 4, 4,
                 MakePixels(4, 4, Grey));
  }
  LeaderRecord Leader(uint32_t index, int picture) {
    LeaderRecord leader;
    leader.number = index;
    leader.pictureNumber = picture;
    return leader;
  }

  // The order matters: current is built from folder and portraits from textures, and members are
  // destroyed in reverse, so each user goes before what it was built on.
  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
  CGraphics graphics;
  TextureList textures{TextureDeviceSettings{}};
  LeaderPortraits portraits{textures};
};

TEST_F(LeaderPortraitsTest, ALeaderShowsItsPictureOrTheDefaultPortrait) {
  WritePortrait(7);
  WritePortrait(kDefaultPortraitNumber);
  // Leader 2 names no picture, and leader 3 names picture 9, for which no file is written. The
  // leader numbers differ because a leader's texture is kept between calls.
  const struct {
    uint32_t leader;
    int picture;
    int shown;
  } cases[] = {{1, 7, 7}, {2, 0, kDefaultPortraitNumber}, {3, 9, kDefaultPortraitNumber}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leader);
    Texture* texture = portraits.Load(Leader(c.leader, c.picture), TextureFormat::kA8R8G8B8);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, PortraitFileName(c.shown));
    EXPECT_NE(texture->DeviceTex(), nullptr);
    EXPECT_EQ(texture->format, TextureFormat::kA8R8G8B8);
  }
  EXPECT_EQ(PortraitFileName(7), "Graphics\\People\\pic7.png");
}

TEST_F(LeaderPortraitsTest, EachLeaderKeepsOneTextureAcrossCalls) {
  WritePortrait(7);
  Texture* first = portraits.Load(Leader(1, 7), TextureFormat::kUnknown);
  // Counted after the first load, so that only what the second call adds would show.
  const int32_t count = textures.Count();
  EXPECT_EQ(portraits.Load(Leader(1, 7), TextureFormat::kUnknown), first);
  EXPECT_EQ(textures.Count(), count);
  // Another leader with the same picture has a texture of its own.
  EXPECT_NE(portraits.Load(Leader(2, 7), TextureFormat::kUnknown), first);
}

TEST_F(LeaderPortraitsTest, AMissingDefaultPortraitIsTriedOnceAndNotAgainOnEveryUse) {
  // Neither picture 9 nor the default was written. The result is still a texture, named after the
  // default but with no device texture behind it, so callers must check DeviceTex and not just the
  // pointer.
  Texture* first = portraits.Load(Leader(1, 9), TextureFormat::kUnknown);
  EXPECT_EQ(first->name, PortraitFileName(kDefaultPortraitNumber));
  EXPECT_EQ(first->DeviceTex(), nullptr);
  const int32_t count = textures.Count();
  // The second call must find that empty texture again instead of adding another to the list.
  EXPECT_EQ(portraits.Load(Leader(1, 9), TextureFormat::kUnknown), first);
  EXPECT_EQ(textures.Count(), count);
}

}  // namespace leader_portraits_test
