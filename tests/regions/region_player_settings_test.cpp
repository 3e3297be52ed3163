// A player's settings record (system command 108) and its region: the band an attitude gives, the
// record made of a region and copied into another, and records a peer could send malformed.
#include "regions/region_player_settings.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "world/region.h"

namespace region_player_settings_test {

TEST(RegionPlayerSettings, TheBandFollowsTheAttitude) {
  // Both limits, -0.4 and 0.4, belong to the middle band; the neighbours at -0.41 and 0.41 fall
  // outside it.
  const struct {
    float attitude;
    uint8_t band;
  } cases[] = {{-1.0f, 0}, {-0.41f, 0}, {-0.4f, 1}, {0.0f, 1}, {0.4f, 1}, {0.41f, 2}, {1.0f, 2}};
  for (const auto& c : cases) EXPECT_EQ(BandOfAttitude(c.attitude), c.band) << c.attitude;
}

TEST(RegionPlayerSettings, ARegionsRecordCopiedIntoAnotherGivesItTheSameSettings) {
  CRegion from;
  from.govType = 3;
  from.band = 2;
  // 517 is 0x205, too large for one byte, so a portrait cut to eight bits would show.
  from.portrait = 517;
  from.attitude = 0.6f;
  const PlayerSettingWords words = PlayerSettingsOfRegion(from);
  // The first word packs the government type in bits 0 to 7, the band from bit 8 and the portrait
  // from bit 16: 3, 2 and 517 give 0x02050203.
  EXPECT_EQ(words[0], 3u | 2u << 8 | 517u << 16);
  EXPECT_EQ(words[1], std::bit_cast<uint32_t>(0.6f));

  CRegion to;
  CopyPlayerSettingsToRegion(to, words);
  EXPECT_EQ(to.govType, 3);
  EXPECT_EQ(to.band, 2);
  EXPECT_EQ(to.portrait, 517);
  EXPECT_FLOAT_EQ(to.attitude, 0.6f);
}

TEST(RegionPlayerSettings, AnAttitudeNotANumberOrABandOutsideTheTableIsNotTaken) {
  const struct {
    const char* name;
    PlayerSettingWords words;
    float attitude;
    uint8_t band;
  } cases[] = {
      {"not a number", {2u | 0u << 8, std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN())}, 0.1f, 1},
      {"infinite", {2u | 0u << 8, std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity())}, 0.1f, 1},
      {"band 9", {2u | 9u << 8, std::bit_cast<uint32_t>(-0.7f)}, -0.7f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRegion region;
    // Start values that tell kept from taken: the first two records leave attitude 0.1 and band 1,
    // though they carry band 0. The third gives -0.7, and its band 9 gives way to 0, the band of
    // that attitude.
    region.attitude = 0.1f;
    region.band = 1;
    CopyPlayerSettingsToRegion(region, c.words);
    EXPECT_EQ(region.govType, 2) << "the government type is taken";
    EXPECT_FLOAT_EQ(region.attitude, c.attitude);
    EXPECT_EQ(region.band, c.band);
  }
}

}  // namespace region_player_settings_test
