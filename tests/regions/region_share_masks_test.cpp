#include <gtest/gtest.h>

#include "command_world.h"

namespace region_share_masks_test {

class ShareMasks : public ::testing::Test {
 protected:
  void SetUp() override { BuildCommandWorld(world, 6); }
  CRegion& Region(int number) { return *world.playerSlots[number]; }
  RegionState& State(int number) { return Region(number).confirmed; }
  CWorld world;
};

RegionSet SetOf(std::initializer_list<int> regions) {
  RegionSet set{};
  for (int region : regions) set.Add(region);
  return set;
}

bool Equal(const RegionSet& a, const RegionSet& b) {
  for (int i = 0; i < 8; ++i)
    if (a.words[i] != b.words[i]) return false;
  return true;
}

TEST_F(ShareMasks, EachPolicyFlagAddsItsRegions) {
  State(1).sharingSet14 = SetOf({2});  // branch 1 knowledge
  State(1).warSet = SetOf({3});
  State(1).markerSet = SetOf({5});     // excluded whatever else allows it
  struct Case {
    uint32_t flags;
    int kind;
    RegionSet expected;
  };
  RegionSet unknown{};
  for (uint32_t& word : unknown.words) word = ~0u;
  unknown.Remove(2);
  unknown.Remove(3);
  unknown.Remove(5);
  unknown.Remove(0);
  RegionSet all{};
  for (uint32_t& word : all.words) word = ~0u;
  all.Remove(5);
  all.Remove(0);
  const Case cases[] = {
      {0x000, 1, SetOf({1})},
      {0x020, 1, SetOf({1, 2})},
      {0x080, 1, SetOf({1, 3})},
      {0x0A0, 0, SetOf({1, 3})},             // branch 0 knowledge is empty
      {0x120, 1, SetOf({0, 1, 2})},          // unowned hexes for branches 0 and 1 with 0x100
      {0x020, 2, SetOf({0, 1})},             // branch 2 enters unowned hexes unless 0x400
      {0x400, 2, SetOf({1})},
      {0x800, 1, all},                       // branch 1 everywhere, still minus the exclusions
      {0x040, 1, unknown},                   // bit 0 comes from its own flag, not from the complement
  };
  for (const Case& c : cases) {
    State(1).sharingFlags = c.flags;
    const std::optional<RegionSet> set = Region(1).RecomputeShareMasks(world, c.kind, 0);
    ASSERT_TRUE(set.has_value());
    EXPECT_TRUE(Equal(*set, c.expected)) << std::hex << c.flags << " kind " << c.kind;
    EXPECT_TRUE(Equal(Region(1).BranchEntrySet(c.kind), c.expected));
  }
  EXPECT_FALSE(Region(1).RecomputeShareMasks(world, 3, 0).has_value());
}

TEST_F(ShareMasks, AnAlliedPartnerAddsItsWarsAndIsRecomputedThroughItsParent) {
  State(1).sharingFlags = 0x80;
  State(4).warSet = SetOf({6});
  State(4).sharingFlags = 0x80;
  State(4).warSet.Add(3);
  // Region 2 is controlled by region 4.
  Region(4).regionId = 40;
  Region(2).parentRegion = 40;

  // Not allied: the partner adds nothing.
  EXPECT_TRUE(Equal(*Region(1).RecomputeShareMasks(world, 0, 2), SetOf({1})));
  EXPECT_TRUE(Equal(Region(4).BranchEntrySet(0), RegionSet{}));

  State(1).treatySets[10].Add(4);
  EXPECT_TRUE(Equal(*Region(1).RecomputeShareMasks(world, 0, 2), SetOf({1, 3, 6})));
  EXPECT_TRUE(Equal(Region(4).BranchEntrySet(0), SetOf({3, 4, 6})));
}

}  // namespace region_share_masks_test
