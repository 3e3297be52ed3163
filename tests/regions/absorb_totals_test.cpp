// Merging another region's totals: money, reserves and stocks move over, and the per-person values
// become means weighted by the two reference populations, never NaN and never divided by 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/region.h"

namespace absorb_totals_test {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One merge: the two populations are the weights, and mine and theirs are the per-person values
// before it.
struct MeanCase {
  const char* name;
  float myPeople, theirPeople;
  float mine, theirs;
  float expected;
};

TEST(AbsorbRegionTotals, PerPersonValuesBecomeWeightedMeans) {
  // The first case gives (3000 * 0.8 + 1000 * 0.4) / 4000 = 0.7. With no usable population on
  // either side the weights add up to 0, and my value stays instead of becoming 0 / 0.
  const MeanCase cases[] = {
      {"weighted", 3000.0f, 1000.0f, 0.8f, 0.4f, 0.7f},
      {"no people on either side", 0.0f, 0.0f, 0.8f, 0.4f, 0.8f},
      {"damaged populations count as none", kNaN, -5.0f, 0.8f, 0.4f, 0.8f},
      {"only theirs count", 0.0f, 1000.0f, 0.8f, 0.4f, 0.4f},
      {"their NaN leaves mine", 1000.0f, 1000.0f, 0.8f, kNaN, 0.8f},
      {"my NaN takes theirs", 1000.0f, 1000.0f, kNaN, 0.4f, 0.4f},
  };
  for (const MeanCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRegion me;
    CRegion other;
    me.refPopulation = c.myPeople;
    other.refPopulation = c.theirPeople;
    // The same value goes into a plain field and an array element, so both kinds are checked in
    // one merge.
    me.literacy = me.religionValues[11] = c.mine;
    other.literacy = other.religionValues[11] = c.theirs;
    me.AbsorbRegionTotals(other);
    EXPECT_FLOAT_EQ(me.literacy, c.expected);
    EXPECT_FLOAT_EQ(me.religionValues[11], c.expected);
    // My population may start as NaN, which would spread through any later sum if it were kept.
    EXPECT_TRUE(std::isfinite(me.refPopulation));
  }
}

TEST(AbsorbRegionTotals, HoldingsMoveAndTheOtherRegionEndsUnlessKept) {
  CRegion me;
  CRegion other;
  other.status = region_status::kActiveComputer;
  other.treasury = 500.0f;
  other.popMinReserve = 20.0f;
  other.popTotalArmy = 7.0f;
  other.productRows[10].word[product_row::kStock] = 3.0f;
  me.treasury = 100.0f;
  me.AbsorbRegionTotals(other);
  EXPECT_EQ(other.status, region_status::kNone);
  // 100 + 500 = 600, and the giver drops to 0, so the merge creates no money.
  EXPECT_EQ(me.treasury, 600.0f);
  EXPECT_EQ(other.treasury, 0.0f);
  EXPECT_EQ(me.popMinReserve, 20.0f);
  EXPECT_EQ(me.popTotalArmy, 7.0f);
  EXPECT_EQ(me.productRows[10].word[product_row::kStock], 3.0f);

  CRegion kept;
  // An active status and some money are set so that a takeover would show, as it did with the
  // other region above.
  kept.status = region_status::kActiveComputer;
  kept.regionFlags = region_flags::kKeepRegion;
  kept.treasury = 50.0f;
  me.regionFlags = region_flags::kMasterData;  // master data takes nothing over
  me.AbsorbRegionTotals(kept);
  EXPECT_EQ(kept.status, region_status::kActiveComputer);
  EXPECT_EQ(kept.treasury, 50.0f);
}

}  // namespace absorb_totals_test
