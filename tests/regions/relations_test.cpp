// Treaties, war and political effects on one machine: the slot rules, the cascade over cyclic data,
// the counter steps of nested calls, and the guards of the political effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "command_world.h"
#include "regions/relation_rules.h"
#include "support/event_news.h"

namespace relations_test {

class TreatiesAndWar : public ::testing::Test {
 protected:
  TreatiesAndWar() {
    BuildCommandWorld(world, 4);
    world.gameState.blocLeaderSlots[0] = 1;
    world.gameState.blocLeaderSlots[1] = 2;
    for (int n = 1; n <= 4; ++n) Region(n).civApproval = Region(n).milApproval = 0.5f;
  }
  CRegion& Region(int n) { return *world.PlayerRegion(n); }
  // Both passes of one change, as a local post and its confirmation make them.
  template <typename Change>
  void BothPasses(Change&& change) {
    change(false);
    change(true);
  }

  CWorld world;
};

TEST_F(TreatiesAndWar, TreatyAlreadyInPlaceChangesNothing) {
  CRegion& one = Region(1);
  BothPasses([&](bool c) { one.SetTreaty(world, c, 7, true, 2, true, true, false); });
  EXPECT_EQ(one.outstandingChanges, 0);
  const RegionRecord before = one;
  one.SetTreaty(world, false, 7, true, 2, true, true, false);
  one.SetTreaty(world, true, 7, true, 2, true, true, false);
  EXPECT_EQ(std::memcmp(static_cast<const RegionRecord*>(&one), &before, sizeof before), 0);
  // Slots 128 and above do not exist; a slot cannot be set with a region out of play.
  one.SetTreaty(world, false, 128, true, 2, true, true, false);
  one.SetTreaty(world, false, 8, true, 9, true, true, false);
  EXPECT_EQ(std::memcmp(static_cast<const RegionRecord*>(&one), &before, sizeof before), 0);
}

TEST_F(TreatiesAndWar, ATreatyRipplesThroughTheOtherRegionsView) {
  world.sessionSettings.setupFlags |= session_setup::kThirdPartyRel;
  world.treaties[7].weight = 4.0f;  // e = sqrt(4) x 0.005
  CRegion& j = Region(3);
  j.opinion[1] = 0.5f;
  j.opinion[2] = 0.2f;
  j.regard[1] = 1.5f;  // 1 and above stays
  j.regard[2] = 0.4f;
  j.tension[1] = -0.5f;
  j.tension[2] = 0.3f;
  BothPasses([&](bool c) { Region(1).SetTreaty(world, c, 7, true, 2, true, true, false); });
  const float e = 0.01f;
  const float opinionTo1 = 0.5f + 0.2f * e * 0.5f;
  EXPECT_FLOAT_EQ(j.opinion[1], opinionTo1);
  EXPECT_FLOAT_EQ(j.opinion[2], 0.2f + opinionTo1 * e * 0.8f);  // after the value toward region 1
  EXPECT_FLOAT_EQ(j.regard[1], 1.5f);
  EXPECT_FLOAT_EQ(j.regard[2], 0.4f + 1.5f * e * 0.6f);
  EXPECT_FLOAT_EQ(j.tension[1], -0.5f + 0.3f * e);
  // Clearing it ripples the other way; a player's region makes it stronger.
  Region(2).status = region_status::kActiveHuman;
  const float before = j.opinion[1];
  const float toOther = j.opinion[2];
  BothPasses([&](bool c) { Region(1).SetTreaty(world, c, 7, false, 2, true, true, false); });
  EXPECT_FLOAT_EQ(j.opinion[1], before - toOther * e * 1.6f * (1.0f - before));
}

TEST_F(TreatiesAndWar, TruceAndPeaceEndTheWarAndATruceEndingResumesIt) {
  // The truce last: its end follows.
  for (int slot : {4, 3}) {
    BuildCommandWorld(world, 4);
    CRegion& a = Region(1);
    BothPasses([&](bool c) { a.DeclareWar(world, c, 2, false); });
    for (bool c : {false, true}) {
      a.State(c).treatySets[30].Add(2);
      a.State(c).defcon = 5;
    }
    BothPasses([&](bool c) { a.SetTreaty(world, c, slot, true, 2, true, true, false); });
    for (bool c : {false, true}) {
      EXPECT_FALSE(a.State(c).warSet.Has(2)) << slot;
      EXPECT_FALSE(a.State(c).treatySets[30].Has(2)) << slot;
      EXPECT_EQ(a.State(c).defcon, 3) << slot;
    }
    EXPECT_EQ(a.outstandingChanges, 0);
  }
  CRegion& one = Region(1);
  BothPasses([&](bool c) { one.SetTreaty(world, c, 3, false, 2, true, true, false); });
  EXPECT_TRUE(one.confirmed.warSet.Has(2));  // the truce is over
}

TEST_F(TreatiesAndWar, ACascadeOverCyclicParentsEnds) {
  world.treaties[50].parentSlot = 51;
  world.treaties[51].parentSlot = 50;
  world.treaties[52].parentSlot = 51;
  BothPasses([&](bool c) { Region(1).SetTreaty(world, c, 50, true, 3, true, true, false); });
  for (int slot : {50, 51, 52}) EXPECT_TRUE(Region(1).confirmed.treatySets[slot].Has(3)) << slot;
  EXPECT_EQ(Region(1).outstandingChanges, 0);
  // Cancelling everything clears the cycle again and balances the counter.
  BothPasses([&](bool c) { Region(1).CancelAllTreatiesWith(world, c, 3, false, 0); });
  EXPECT_EQ(Region(1).CountTreatiesWith(world, 3), 0);
  EXPECT_EQ(Region(1).outstandingChanges, 0);
}

TEST_F(TreatiesAndWar, DeclarationCountsItsTreatyCancellations) {
  CRegion& one = Region(1);
  for (bool c : {false, true})
    for (int slot : {5, 6}) one.State(c).treatySets[slot].Add(2);
  // The war, the two cleared slots and the cancellation itself.
  one.DeclareWar(world, false, 2, false);
  EXPECT_EQ(one.outstandingChanges, 4);
  one.DeclareWar(world, true, 2, false);
  EXPECT_EQ(one.outstandingChanges, 0);
  EXPECT_EQ(one.confirmed.defcon, 2);
  // Already at war: the counter step only.
  one.DeclareWar(world, false, 2, false);
  EXPECT_EQ(one.outstandingChanges, 1);
  one.DeclareWar(world, true, 2, false);
  EXPECT_EQ(one.outstandingChanges, 0);
}

TEST_F(TreatiesAndWar, PoliticalEffectsOfScaleZeroChangeNoRating) {
  CRegion& one = Region(1);
  one.worldIntegrity = one.creditRating = one.internationalStanding = 0.5f;
  const RegionRecord before = one;
  one.ApplyPoliticalEffects(world, 0, 1, 1, 1, 1, 1, 0.5f);
  EXPECT_EQ(std::memcmp(static_cast<const RegionRecord*>(&one), &before, sizeof before), 0);
  // Parameters that are not numbers change nothing either.
  one.ApplyPoliticalEffects(world, NAN, NAN, NAN, NAN, NAN, NAN, NAN);
  one.AddTension(world, 2, NAN);
  EXPECT_EQ(std::memcmp(static_cast<const RegionRecord*>(&one), &before, sizeof before), 0);
  // Approvals and ratings stay within their bounds.
  for (int i = 0; i < 50; ++i) one.ApplyPoliticalEffects(world, 1, 1, 1, 1, 1, 0, 0);
  EXPECT_LE(one.civApproval, 1.0f);
  EXPECT_LE(one.worldIntegrity, 1.0f);
  for (int i = 0; i < 50; ++i) one.ApplyPoliticalEffects(world, -1, 1, 1, 1, 1, 0, 0);
  EXPECT_GE(one.milApproval, 0.01f);
  EXPECT_GE(one.creditRating, 0.0f);
}

TEST_F(TreatiesAndWar, TensionAndOpinionTable) {
  const struct {
    float tension, delta, expected;
  } rows[] = {
      {0.2f, 0.3f, 0.5f},
      {2.0f, 0.3f, 1.8f},  // a small rise first caps it at 1.5
      {2.0f, 0.6f, 2.6f},
      {0.2f, -1.0f, 0.0f},  // never below 0
  };
  CRegion& one = Region(1);
  for (const auto& row : rows) {
    one.tension[3] = row.tension;
    one.opinion[3] = 0;
    one.AddTension(world, 3, row.delta);
    EXPECT_FLOAT_EQ(one.tension[3], row.expected) << row.tension << " " << row.delta;
    EXPECT_FLOAT_EQ(one.opinion[3], -0.25f * row.delta);
  }
  // Opinion toward a bloc leader moves the spheres; a region neutral to the blocs keeps them.
  one.AddOpinion(world, 2, 0.3f);
  EXPECT_FLOAT_EQ(one.sphere, -0.1f);
  EXPECT_FLOAT_EQ(one.civilianSphere, -0.06f);
  CRegion& neutral = Region(4);
  neutral.regionFlags |= region_flags::kNeutralToBlocs;
  neutral.AddOpinion(world, 1, 1.0f);
  neutral.ShiftSphere(world, 2, 1.0f, 1.0f);
  neutral.ApplyPoliticalEffects(world, 1, 1, 1, 1, 1, 1, 0);
  BothPasses([&](bool c) { neutral.DeclareWar(world, c, 2, false); });
  EXPECT_EQ(neutral.sphere, 0.0f);
  EXPECT_EQ(neutral.civilianSphere, 0.0f);
}

TEST_F(TreatiesAndWar, IncidentsAreKeptOnceAndAnUnknownSeverityWeighsNothing) {
  CRegion& one = Region(1);
  EXPECT_EQ(one.OnMilitaryIncident(world, 2, 2, 99), 0);
  EXPECT_TRUE(one.incidentSetA.Has(2));
  EXPECT_FLOAT_EQ(one.tension[2], 0.0f);
  EXPECT_EQ(one.OnMilitaryIncident(world, 3, 3, 0), 0);
  // 0.4 and a little of the causer's own loss of standing.
  const float tension = one.tension[3];
  EXPECT_NEAR(tension, 0.4f, 1e-3f);
  EXPECT_EQ(one.OnMilitaryIncident(world, 3, 3, 0), 0);  // not new
  EXPECT_EQ(one.tension[3], tension);
  EXPECT_EQ(one.OnMilitaryIncident(world, 300, 2, 0), 0);
}

TEST_F(TreatiesAndWar, AStartingAllianceAlliesBothInBothCopies) {
  Region(2).regionId = 102;
  world.treaties[60].parentSlot = 1;
  const RegionRelationRow row{101, {102, 1}, {0.5f, 0, 0}};
  Region(1).ApplyRelationDelta(world, row);
  for (int n : {1, 2}) {
    const int other = 3 - n;
    for (bool c : {false, true}) {
      EXPECT_TRUE(Region(n).State(c).alliedSet.Has(other)) << n;
      EXPECT_TRUE(Region(n).State(c).treatySets[60].Has(other)) << n;
    }
    EXPECT_EQ(Region(n).outstandingChanges, 0);
  }
  EXPECT_FLOAT_EQ(Region(1).opinion[2], 0.5f);
}

// Every player hears of an alliance by news naming the two regions that formed it (the news used to
// name region 1's partner and region 0, "Unclaimed Lands" in the sample).
TEST_F(TreatiesAndWar, AnAllianceIsNewsNamingBothRegions) {
  constexpr uint32_t kAllianceEvent = 301;
  event_news::DefineEvents(world, {kAllianceEvent});
  event_news::WatchAs(world, 3);
  BothPasses([&](bool c) { Region(1).SetTreaty(world, c, relation_rules::kAllianceSlot, true, 2, true, true, false); });
  std::vector<std::vector<uint32_t>> told;
  world.news.ForEachItem(3, [&](CNewsList& item) {
    if (item.rec.eventId == kAllianceEvent) told.emplace_back(item.rec.parameters, item.rec.parameters + 2);
    return true;
  });
  EXPECT_EQ(told, (std::vector<std::vector<uint32_t>>{{1, 2}}));
}

}  // namespace relations_test
