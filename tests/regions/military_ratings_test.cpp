// The two military ratings of a region from its strength totals, rating inputs, status, government
// and base sharing.
#include "regions/military_ratings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "world/region.h"
#include "world/world.h"

namespace military_ratings_test {

// Every row after the first changes one field of it, so the shift in the ratings is that field's
// effect: bit 0 of the sharing byte adds 0.12 to the first and 0.1 to the second, while 0x20 moves
// neither.
TEST(MilitaryRatings, ATableOfRegions) {
  const struct Case {
    const char* what;
    // By the first row's rule 16 counts as 4, while 0.5, not above 1, stays 0.5.
    float totals[2];
    int32_t status;
    uint8_t difficulty;
    uint8_t govType;
    uint8_t sharing;
    float first, second;
  } cases[] = {
      {"a total above 1 counts by its root",
       {16.0f, 0.5f},
       region_status::kActiveComputer,
       3,
       0,
       0,
       1.1363567f,
       1.5489255f},
      {"a player's region by the difficulty",
       {16.0f, 0.5f},
       region_status::kActiveHuman,
       3,
       0,
       0,
       1.0863567f,
       1.5489255f},
      {"the government's first factor", {16.0f, 0.5f}, region_status::kActiveComputer, 3, 3, 0, 1.0946900f, 1.5489255f},
      {"shared bases", {16.0f, 0.5f}, region_status::kActiveComputer, 3, 0, 0x1, 1.2563567f, 1.6489255f},
      {"only bit 0 shares", {16.0f, 0.5f}, region_status::kActiveComputer, 3, 0, 0x20, 1.1363567f, 1.5489255f},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so no rating or setting carries over from the row before.
    CWorld world;
    world.sessionSettings.difficulty[0] = c.difficulty;
    CRegion region;
    region.status = c.status;
    region.govType = c.govType;
    region.baseSharing = c.sharing;
    region.strengthTotals[0] = c.totals[0];
    region.strengthTotals[1] = c.totals[1];
    const float inputs[4] = {1.0f, 2.0f, 4.0f, 9.0f};  // m, r, c, d
    for (int i = 0; i < 4; ++i) region.ratingInputs[i] = inputs[i];
    UpdateMilitaryRatings(world, region);
    // The tolerance is far below the smallest shift between differing rows, about 0.042 for the
    // government.
    EXPECT_NEAR(region.militaryRatings[0], c.first, 1e-5f) << c.what;
    EXPECT_NEAR(region.militaryRatings[1], c.second, 1e-5f) << c.what;
  }
}

TEST(MilitaryRatings, TotalsAndInputsBelowZeroCountAsZeroNotNaN) {
  CWorld world;
  CRegion region;
  region.status = region_status::kActiveComputer;
  // A root taken of -5 would be NaN, and EXPECT_NEAR fails on NaN.
  region.strengthTotals[0] = -5.0f;
  // Just under 1, on the side where no root is taken.
  region.strengthTotals[1] = 0.99f;
  region.ratingInputs[2] = region.ratingInputs[3] = -1.0f;
  UpdateMilitaryRatings(world, region);
  EXPECT_NEAR(region.militaryRatings[0], 0.53333333f, 1e-6f);
  EXPECT_NEAR(region.militaryRatings[1], 0.32f, 1e-6f);
}

}  // namespace military_ratings_test
