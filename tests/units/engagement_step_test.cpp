// The engagement of a free unit's step section: the contact on its next hex first, else the hexes
// around it, else its ordered target; nothing without supplies or under a no-engagement order; the
// map-wide search keeping the target order; recovery, the second target and the one-shot bit.
#include "units/engagement_step.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "units/unit_fight_fields.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace engagement_step_test {

using namespace movement_world;
namespace w = order_word;

float ScoreByFullStrength(CWorld&, CUnitList&, CUnitList& candidate) { return candidate.rec.fullStrength; }
std::vector<CUnitList*> g_targets;
int g_applied = 1;
int RecordShot(CWorld&, CUnitList&, CUnitList& target) {
  g_targets.push_back(&target);
  return g_applied;
}
const EngagementRules kRecording{ScoreByFullStrength, RecordShot};

// Region 1's infantry at (2, 2) facing up, supplied, with a range of 1.5 hexes against ground units
// (the range curve off), regions 1 and 2 at war.
class Engagement : public ::testing::Test {
 protected:
  Engagement() {
    Build(world);
    world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
    UnitType& type = world.unitTypes[kInfantry];
    type.agedValues[0] = 150.0f;
    type.statWords[0] = 1;
    type.supplyNeed = 1.0f;  // supplies needed per element
    actor = &Add(0x01800001, 1, Hex(2, 2), 1.0f);
    actor->rec.facing = 0.0f;
    world.PlayerRegion(1)->confirmed.warSet.Add(2);
    world.PlayerRegion(2)->confirmed.warSet.Add(1);
    g_targets.clear();
    g_applied = 1;
  }
  CUnitList& Add(uint32_t id, int region, uint32_t hex, float score) {
    return AddFightingInfantry(world, id, region, hex, score);
  }
  void Engage() { RunEngagementStep(world, *actor, kRecording); }
  UnitOrders& Orders() { return actor->rec.confirmedOrders; }

  const ScopedMoveOrder orders;
  CWorld world;
  CUnitList* actor = nullptr;
};

TEST_F(Engagement, TheContactOnTheNextHexComesFirstThenTheHexesAroundThenTheOrderedTarget) {
  CUnitList& ahead = Add(0x02800003, 2, Hex(2, 1), 1.0f);
  CUnitList& onContact = Add(0x02800005, 2, Hex(3, 2), 1.0f);
  CUnitList& ordered = Add(0x02800007, 2, Hex(7, 7), 1.0f);
  actor->rec.contactHex = Hex(3, 2);
  Engage();
  ASSERT_EQ(g_targets.size(), 1u);
  EXPECT_EQ(g_targets[0], &onContact);

  actor->rec.contactHex = 0;
  Engage();
  ASSERT_EQ(g_targets.size(), 2u);
  EXPECT_EQ(g_targets[1], &ahead) << "the hex it faces, before the one beside it";

  g_targets.clear();
  g_applied = 0;  // every shot refused: the ordered target is fired at last
  Orders().word[w::kTargetUnit] = ordered.rec.storedIdentity;
  Engage();
  ASSERT_FALSE(g_targets.empty());
  EXPECT_EQ(g_targets.back(), &ordered);
  g_targets.clear();
  Orders().word[w::kKinds] |= 0x400;  // a target order for once: dropped before it is fired at
  Engage();
  EXPECT_NE(g_targets.back(), &ordered);
  EXPECT_EQ(Orders().word[w::kTargetUnit], 0u);
}

TEST_F(Engagement, NoFireWithoutSuppliesOrUnderANoEngagementOrder) {
  Add(0x02800003, 2, Hex(2, 1), 1.0f);
  SupplyStock(actor->rec) = 9.8f;  // below 0.99 of 10
  Engage();
  EXPECT_TRUE(g_targets.empty());
  SupplyStock(actor->rec) = 10.0f;
  Orders().word[w::kKinds] |= 0x4;
  Engage();
  EXPECT_TRUE(g_targets.empty());
  Orders().word[w::kKinds] &= ~0x4u;
  Engage();
  EXPECT_EQ(g_targets.size(), 1u);
}

TEST_F(Engagement, TheMapSearchNamesTheBestTargetAndKeepsTheTargetHexOfTheSameUnit) {
  world.unitTypes[kInfantry].agedValues[0] = 450.0f;  // 5 hexes
  CUnitList& far = Add(0x02800003, 2, Hex(6, 2), 1.0f);
  RebuildUnitSchedules(world);
  ReadyTicks(actor->rec) = 255;
  Engage();
  EXPECT_TRUE(g_targets.empty());
  EXPECT_EQ(Orders().word[w::kTargetUnit], far.rec.storedIdentity);
  EXPECT_EQ(Orders().word[w::kTargetHex], Hex(6, 2));
  EXPECT_EQ(ReadyTicks(actor->rec), 0);
  Orders().word[w::kTargetHex] = Hex(5, 5);  // the same unit found again leaves the hex word alone
  ReadyTicks(actor->rec) = 255;
  g_applied = 0;
  Engage();
  EXPECT_EQ(Orders().word[w::kTargetHex], Hex(5, 5));
  // None found: the target order ends unless a target kind holds it.
  far.rec.flags |= unit_flags::kDead;
  ReadyTicks(actor->rec) = 255;
  Engage();
  EXPECT_EQ(Orders().word[w::kTargetUnit], 0u);
  EXPECT_EQ(Orders().word[w::kTargetHex], 0u);
}

TEST_F(Engagement, DisorderRecoversAndTheSecondTargetAndOneShotBitAreSettled) {
  QualityD(actor->rec) = 0.5f;
  actor->rec.qualityFactors[0] = actor->rec.qualityFactors[1] = actor->rec.qualityFactors[2] = 0.5f;
  actor->rec.flags |= 0x40000 | 0x200000;
  Orders().word[w::kSecondUnit] = 0x7777;  // names no unit
  SetOrderByteValue(Orders(), kOrderByte3, 0x0F | 0x40 | 0x80);
  actor->rec.midCountdown = 3;
  Engage();
  EXPECT_NEAR(QualityD(actor->rec), 0.49f, 1e-6f);
  EXPECT_NE(actor->rec.flags & 0x40000, 0u) << "still fatigued while disordered";
  EXPECT_NE(actor->rec.flags & 0x200000, 0u) << "the second target waits for the 6-tick mark";
  EXPECT_NE(Orders().word[w::kWord13] & 0x10000, 0u);
  EXPECT_EQ(OrderByte(Orders(), kOrderByte3), 0x0F | 0x80);
  actor->rec.midCountdown = 0;
  QualityD(actor->rec) = 0.001f;
  Engage();
  EXPECT_EQ(QualityD(actor->rec), 0.0f);
  EXPECT_EQ(actor->rec.flags & 0x40000, 0u);
  EXPECT_EQ(actor->rec.flags & 0x200000, 0u);
  EXPECT_EQ(Orders().word[w::kSecondUnit], 0u);
}

}  // namespace engagement_step_test
