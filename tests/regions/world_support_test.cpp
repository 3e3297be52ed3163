// The world support update on a small world of equal regions: ties, a region with a parent, and
// voters whose scores are all 0.
#include "world/world_support.h"

#include <gtest/gtest.h>

#include "command_world.h"

namespace world_support_test {

class WorldSupportTest : public ::testing::Test {
 protected:
  WorldSupportTest() {
    BuildCommandWorld(world_, 3);
    for (int slot = 1; slot <= 3; ++slot) world_.PlayerRegion(slot)->refPopulation = 1000.0f;
  }
  CWorld world_;
};

TEST_F(WorldSupportTest, EqualRegionsTieTheEarlierLeadsTheLaterRanksFirst) {
  UpdateWorldSupport(world_);
  const WorldSupport& support = world_.support;
  EXPECT_EQ(support.leadingRegion, 1u);
  EXPECT_FLOAT_EQ(support.share[1], 1.0f / 3.0f);
  EXPECT_EQ(support.rank[1], 3u);
  EXPECT_EQ(support.rank[2], 2u);
  EXPECT_EQ(support.rank[3], 1u);
  EXPECT_EQ(support.value[0], 0.0f);
}

TEST_F(WorldSupportTest, ARegionWithAParentVotesButIsNoCandidate) {
  world_.PlayerRegion(2)->parentRegion = 1;
  world_.PlayerRegion(2)->civApproval = 10.0f;  // would favour itself above all
  world_.PlayerRegion(2)->regard[1] = 1.0f;
  UpdateWorldSupport(world_);
  const WorldSupport& support = world_.support;
  EXPECT_EQ(support.value[2], 0.0f);
  EXPECT_EQ(support.share[2], 0.0f);
  EXPECT_NE(support.leadingRegion, 2u);
  EXPECT_NEAR(support.value[1] + support.value[3], 3000.0f,
              0.5f);  // region 2's people went elsewhere
}

TEST_F(WorldSupportTest, VotersScoringNobodyGiveNothingAndNoShareIsNaN) {
  for (int slot = 1; slot <= 3; ++slot) {
    CRegion& region = *world_.PlayerRegion(slot);
    region.nationalStanding = -100.0f;  // every appeal far below 0: every score is 0
    region.creditRating = -100.0f;
  }
  UpdateWorldSupport(world_);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(world_.support.value[slot], 0.0f);
    EXPECT_EQ(world_.support.share[slot], 0.0f);
  }
  EXPECT_EQ(world_.support.leadingRegion, 0u);
}

}  // namespace world_support_test
