/*
 * Checks that a region record survives the trip from byte image to object and back, and that its
 * status, relation and set queries answer by fixed rules. The image tests load pseudo-random
 * bytes, store them again and compare whole images, so a byte lost or changed anywhere shows up.
 * The relation tests share a fixture that fills only the confirmed state, which lets them tell it
 * from the working copy. The set tests cover the range limits and the folding of region numbers
 * onto 32 bits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "world/region.h"

namespace region_record_test {

// The fixed seed gives both image tests the same bytes on every run. The multiplication wraps
// modulo 2^32, and the top byte is taken because the low bits of such a generator repeat with
// short periods.
std::vector<uint8_t> NoisyImage() {
  std::vector<uint8_t> image(kRegionImageSize);
  uint32_t seed = 99;
  for (uint8_t& byte : image) {
    seed = seed * 1664525 + 1013904223;
    byte = static_cast<uint8_t>(seed >> 24);
  }
  return image;
}

TEST(RegionRecord, TheImageKeepsEveryByte) {
  const std::vector<uint8_t> image = NoisyImage();
  auto region = std::make_unique<CRegion>();
  // A fixed-extent span requires exactly kRegionImageSize elements behind its pointer, so both
  // vectors are created at that size.
  region->LoadImage(std::span<const uint8_t, kRegionImageSize>(image.data(), kRegionImageSize));
  std::vector<uint8_t> written(kRegionImageSize);
  region->StoreImage(std::span<uint8_t, kRegionImageSize>(written.data(), kRegionImageSize));
  EXPECT_EQ(written, image);
  // Named fields read what the image holds at their offsets.
  uint32_t treasuryBits = 0;
  std::memcpy(&treasuryBits, image.data() + 31536, 4);
  float treasury = 0;
  std::memcpy(&treasury, &treasuryBits, 4);
  // Compared as bytes because noise can form a NaN, which is unequal even to itself.
  EXPECT_EQ(std::memcmp(&region->treasury, &treasury, 4), 0);
  uint32_t lastBaseHex = 0;
  // Entry 15 of 4-byte words lies 15 * 4 = 60 bytes into the array, at image offset 31396.
  std::memcpy(&lastBaseHex, image.data() + 15812 + 15524 + 60, 4);
  EXPECT_EQ(region->confirmed.baseHexes[15], lastBaseHex);
}

TEST(RegionRecord, InitListsResetsOnlyItsWords) {
  const std::vector<uint8_t> image = NoisyImage();
  auto region = std::make_unique<CRegion>();
  region->LoadImage(std::span<const uint8_t, kRegionImageSize>(image.data(), kRegionImageSize));
  region->InitLists();
  std::vector<uint8_t> written(kRegionImageSize);
  region->StoreImage(std::span<uint8_t, kRegionImageSize>(written.data(), kRegionImageSize));
  // The two states start at 224 and 15812, so each offset within a state appears once per copy: 68
  // gives 292 and 15880.
  std::vector<size_t> cleared = {60, 220, 43160, 224 + 68, 15812 + 68};
  for (int i = 0; i < 4; ++i) {
    cleared.push_back(224 + 15524 + 4 * i);
    cleared.push_back(15812 + 15524 + 4 * i);
  }
  for (size_t offset : cleared) {
    for (size_t b = 0; b < 4; ++b) {
      EXPECT_EQ(written[offset + b], 0) << offset;
      // Putting the original bytes back lets the final whole-image comparison prove that nothing
      // outside these 13 words changed.
      written[offset + b] = image[offset + b];
    }
  }
  EXPECT_EQ(written, image);
}

TEST(RegionRecord, StatusTests) {
  struct Case {
    int32_t status;
    bool active, activeCountingEliminated;
    int32_t afterDefault;
  } cases[] = {{0, false, false, 3}, {1, true, true, 1}, {2, true, true, 2}, {3, true, true, 3}, {5, false, true, 5}};
  for (const Case& c : cases) {
    CRegion region;
    region.status = c.status;
    EXPECT_EQ(region.IsActive(false), c.active) << c.status;
    EXPECT_EQ(region.IsActive(true), c.activeCountingEliminated) << c.status;
    region.SetDefaultStatus();
    EXPECT_EQ(region.status, c.afterDefault);
  }
  EXPECT_FALSE(RegionIsActive(nullptr, true));
}

class Relations : public ::testing::Test {
 protected:
  void SetUp() override {
    region = std::make_unique<CRegion>();
    region->regionNumber = 4;
    RegionState& state = region->confirmed;
    state.alliedSet.Add(4);  // its own bit does not make it an ally of itself
    state.alliedSet.Add(7);
    state.warSet.Add(9);
    state.treatySets[10].Add(12);
    state.treatySets[10].Add(7);
  }
  std::unique_ptr<CRegion> region;
};

TEST_F(Relations, ClassOfEveryKindOfPartner) {
  EXPECT_EQ(region->GetRelationClass(true, 4), relation_class::kSelf);
  EXPECT_EQ(region->GetRelationClass(true, 7), relation_class::kAllied);
  EXPECT_EQ(region->GetRelationClass(true, 9), relation_class::kAtWar);
  EXPECT_EQ(region->GetRelationClass(true, 12), relation_class::kNeutral);
  // A number beyond 255 is classed as neutral, yet the mask table finds no relation for 256 even
  // with every bit asked.
  EXPECT_EQ(region->GetRelationClass(true, 300), relation_class::kNeutral);
  // The working copy knows none of these relations.
  EXPECT_EQ(region->GetRelationClass(false, 9), relation_class::kNeutral);
}

// One matching bit is enough: region 9 is at war (8), so mask 15 holds. Bit 16 follows treaty set
// 10 independently of the class, so region 12 matches both 4 and 16.
TEST_F(Relations, MaskTable) {
  struct Case {
    int other;
    uint32_t mask;
    bool expected;
  } cases[] = {
      {4, 1, true},   {4, 2, false},  {7, 2, true},   {7, 4, false},  {9, 8, true},  {9, 4, false},
      {12, 4, true},  {12, 8, false}, {12, 16, true}, {13, 16, false}, {7, 16, true}, {9, 15, true},
      {-1, 31, false}, {256, 31, false}, {0, 4, true},
  };
  for (const Case& c : cases) EXPECT_EQ(region->HasRelation(true, c.other, c.mask), c.expected) << c.other << "/" << c.mask;
}

TEST(RegionSet, OutOfRangeRegionsAreNeverMembers) {
  RegionSet set{};
  set.Add(256);
  set.Add(-1);
  EXPECT_FALSE(set.Any());
  set.Add(255);
  EXPECT_TRUE(set.Has(255));
  // Region 255 is bit 31 of word 7, as 255 = 7 * 32 + 31.
  EXPECT_EQ(set.words[7], 0x80000000u);
  EXPECT_FALSE(set.Has(256));
  set.Remove(255);
  EXPECT_FALSE(set.Any());
}

// The folded set without one region is the set with that region removed, folded: a region sharing
// its bit of the fold with another member keeps the bit; numbers outside 0..255 leave none out.
TEST(RegionSet, FoldedWithoutOneRegionMatchesTheSetWithItRemoved) {
  struct Case {
    std::initializer_list<int> members;
    int except;
  };
  // Regions 5 and 37 share fold bit 5 (37 - 32), so leaving out either keeps it, while {5} without
  // 5 folds to 0.
  const Case cases[] = {{{5}, 5}, {{5, 37}, 5}, {{5, 37}, 37}, {{0, 255}, 255}, {{31, 64}, 31},
                        {{7}, -1}, {{7}, 256}, {{}, 3}, {{200, 9}, 9}};
  for (const Case& c : cases) {
    RegionSet set{};
    for (const int member : c.members) set.Add(member);
    RegionSet removed = set;
    removed.Remove(c.except);
    EXPECT_EQ(set.FoldedSharedWithout(c.except), removed.Folded()) << "except " << c.except;
  }
}

}  // namespace region_record_test
