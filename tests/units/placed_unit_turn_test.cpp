// The turn of a placed unit: nothing without strength, the aim turning the short way round across
// 0 and 2 pi, fire around its hex and at its ordered target, the map-wide search only for weapons
// that reach beyond the hex, recovery from disorder, and the long sleep of an idle installation.
#include "units/placed_unit_turn.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/movement_world.h"
#include "units/deploy_new_units.h"
#include "units/unit_combat_fields.h"
#include "units/unit_fight_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_stack.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace placed_unit_turn_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint16_t kEmplacement = 3;

float ScoreOne(CWorld&, CUnitList&, CUnitList&) { return 1.0f; }
std::vector<CUnitList*> g_targets;
int RecordShot(CWorld&, CUnitList&, CUnitList& target) {
  g_targets.push_back(&target);
  return 1;
}
const EngagementRules kRecording{ScoreOne, RecordShot};

// Region 1's emplacement at (4, 4) with supplies, at war with region 2; ranges in map units with
// the range curve off, hexes 100 units across.
class PlacedTurn : public ::testing::Test {
 protected:
  PlacedTurn() {
    Build(world);
    world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
    UnitType& type = world.unitTypes[kEmplacement];
    type.supplyCapacity = 1.0f;  // it holds supplies
    type.supplyNeed = 1.0f;      // and needs them to fire
    type.agedValues[0] = 80.0f;  // below the hex size
    emplacement = &AddInfantry(world, 0x01800001, 1, Hex(4, 4));
    emplacement->rec.typeNumber = kEmplacement;
    emplacement->type = &type;
    emplacement->rec.flags |= unit_flags::kStructure;
    SupplyStock(emplacement->rec) = 100.0f;
    SetOrderByteValue(emplacement->rec.confirmedOrders, kOrderByte3, 0x0F);
    world.PlayerRegion(1)->confirmed.warSet.Add(2);
    world.PlayerRegion(2)->confirmed.warSet.Add(1);
    g_targets.clear();
  }
  int32_t Turn(int elapsed = 1, bool wasUnchanged = false) {
    return RunPlacedUnitTurn(world, *emplacement, elapsed, wasUnchanged, kRecording);
  }

  const ScopedMoveOrder orders;
  CWorld world;
  CUnitList* emplacement = nullptr;
};

TEST_F(PlacedTurn, WithoutStrengthItDoesNothingAndIsDueAgainAtOnce) {
  AddInfantry(world, 0x02800001, 2, Hex(4, 3));
  emplacement->rec.strength = 0.0f;
  AimTarget(emplacement->rec) = 1.0f;
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(AimAngle(emplacement->rec), 0.0f);
  EXPECT_TRUE(g_targets.empty());
}

TEST(PlacedTurnAim, TurnsTheShortWayAcrossZeroAndTwoPi) {
  struct Case {
    float from, to;
  };
  for (const Case c : {Case{0.1f, 6.2f}, Case{6.2f, 0.1f}}) {
    UnitRecord rec{};
    SetAimAngle(rec, c.from);
    AimTarget(rec) = c.to;
    ASSERT_TRUE(TurnAim(rec, 1));
    const float first = AimAngle(rec);
    EXPECT_NE(first, c.to);
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 6.2831855f);
    EXPECT_GT(std::min(first, 6.2831855f - first), 0.0f) << "it crossed the seam of the circle: " << first;
    EXPECT_LT(std::min(first, 6.2831855f - first), 0.1f) << "the short way: " << first;
    ASSERT_TRUE(TurnAim(rec, 1));
    EXPECT_EQ(AimAngle(rec), c.to) << c.from << " to " << c.to;
    EXPECT_FALSE(TurnAim(rec, 1));
  }
}

TEST_F(PlacedTurn, AWeaponShorterThanAHexFiresAroundButNeverSearchesTheMap) {
  CUnitList& neighbour = AddInfantry(world, 0x02800001, 2, Hex(4, 3));
  AddInfantry(world, 0x02800003, 2, Hex(4, 7));
  RebuildUnitSchedules(world);
  ReadyTicks(emplacement->rec) = 255;
  Turn();
  ASSERT_EQ(g_targets.size(), 1u);
  EXPECT_EQ(g_targets[0], &neighbour);
  EXPECT_EQ(ReadyTicks(emplacement->rec), 255) << "the search was never taken";
  EXPECT_EQ(emplacement->rec.confirmedOrders.word[w::kTargetUnit], 0u);
}

TEST_F(PlacedTurn, ALongerWeaponSearchesTheMapWhenDueAndNamesTheTarget) {
  world.unitTypes[kEmplacement].agedValues[0] = 350.0f;
  CUnitList& far = AddInfantry(world, 0x02800003, 2, Hex(4, 7));
  RebuildUnitSchedules(world);
  ReadyTicks(emplacement->rec) = 10;  // the interval is at least 12
  Turn();
  EXPECT_EQ(emplacement->rec.confirmedOrders.word[w::kTargetUnit], 0u);
  EXPECT_EQ(ReadyTicks(emplacement->rec), 11);
  emplacement->rec.stepCountdown = 0;
  ReadyTicks(emplacement->rec) = 254;
  Turn();
  EXPECT_EQ(ReadyTicks(emplacement->rec), 0);
  EXPECT_EQ(emplacement->rec.confirmedOrders.word[w::kTargetUnit], far.rec.storedIdentity);
  EXPECT_EQ(emplacement->rec.confirmedOrders.word[w::kTargetHex], far.Position());
  // At its next step section nothing is around it: it fires at the named target.
  emplacement->rec.stepCountdown = 0;
  Turn();
  ASSERT_EQ(g_targets.size(), 1u);
  EXPECT_EQ(g_targets[0], &far);
  // A named target that is gone is dropped.
  far.rec.flags |= unit_flags::kDead;
  emplacement->rec.stepCountdown = 0;
  Turn();
  EXPECT_EQ(g_targets.size(), 1u);
  EXPECT_EQ(emplacement->rec.confirmedOrders.word[w::kTargetUnit], 0u);
  EXPECT_EQ(emplacement->rec.confirmedOrders.word[w::kTargetHex], 0u);
}

TEST_F(PlacedTurn, ACooldownOrShortSuppliesHoldTheFireAndDisorderRecovers) {
  AddInfantry(world, 0x02800001, 2, Hex(4, 3));
  emplacement->rec.cooldown = 2;
  QualityD(emplacement->rec) = 0.5f;
  emplacement->rec.qualityFactors[0] = emplacement->rec.qualityFactors[1] = emplacement->rec.qualityFactors[2] = 0.5f;
  Turn();
  EXPECT_TRUE(g_targets.empty());
  EXPECT_EQ(emplacement->rec.cooldown, 1);
  EXPECT_NEAR(QualityD(emplacement->rec), 0.49f, 1e-6f);
  emplacement->rec.cooldown = 0;
  SupplyStock(emplacement->rec) = 9.8f;  // below 0.99 of 10
  emplacement->rec.stepCountdown = 0;
  Turn();
  EXPECT_TRUE(g_targets.empty());
  SupplyStock(emplacement->rec) = 10.0f;
  emplacement->rec.stepCountdown = 0;
  Turn();
  EXPECT_EQ(g_targets.size(), 1u);
}

// The placed turn under the scheduler, recording its shots.
class PlacedTurns : public UnitTurns {
 public:
  UnitTurnEnd Run(CWorld& world, UnitTurnKind kind, CUnitList& unit, int elapsed, bool wasUnchanged) override {
    if (kind != UnitTurnKind::kPlaced) return {true, kIdleDelayCap};
    return {true, RunPlacedUnitTurn(world, unit, elapsed, wasUnchanged, kRecording)};
  }
};

// An installation that holds no stocks is marked fully supplied at its 6-tick mark where its hex has
// supply, and a fully supplied unit is not held to the idle cap.
TEST_F(PlacedTurn, AnIdleInstallationSleepsTheIdleCapUnlessItsHexSuppliesIt) {
  for (const auto& [coverage, delay] : {std::pair<uint8_t, int>{1, 127}, {3, 254}}) {
    SCOPED_TRACE(coverage);
    Build(world);
    emplacement = &AddInfantry(world, 0x01800001, 1, Hex(4, 4));
    emplacement->rec.typeNumber = kEmplacement;
    emplacement->type = &world.unitTypes[kEmplacement];
    emplacement->rec.flags |= unit_flags::kStructure;
    world.map.CellAt(Hex(4, 4))->coverage = coverage;
    UnitType& type = world.unitTypes[kEmplacement];
    type.supplyCapacity = 0.0f;
    type.agedValues[0] = 0.0f;
    RebuildUnitSchedules(world);
    PlacedTurns turns;
    // Its first turn restarts its clocks; the next, unchanged twice running, finds nothing to do.
    RunUnitTicks(world, turns, 4);
    ASSERT_NE(emplacement->scheduleEntry, nullptr);
    const UnitScheduleCountdown& countdown = emplacement->scheduleEntry->list->CountdownOf(*emplacement->scheduleEntry);
    EXPECT_EQ(countdown.delay, delay);
  }
}

}  // namespace placed_unit_turn_test

namespace placed_unit_turn_test {

// A launcher's long section: with room (8 slots) it takes one element of its owner's waiting pool of
// rockets aboard and asks to load again at its next turn; an order to load by mask only, or a long
// clock still running without a request, takes no one.
TEST(PlacedLoading, ALauncherWithRoomTakesAWaitingPoolsElementAboardInItsLongSection) {
  struct Case {
    const char* name;
    uint8_t longCountdown;
    uint32_t word13;
    bool loads;
  };
  const Case cases[] = {
      {"its long clock ran out", 0, 0, true},
      {"its long clock still runs", 5, 0, false},
      {"told to load by mask only", 0, 0x10000, false},
  };
  constexpr uint16_t kLauncher = 3;
  constexpr uint16_t kRockets = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    UnitType& launcher = world.unitTypes[kLauncher];
    launcher.byte13 = 8;
    launcher.hexKindByte = 2;
    UnitType& rockets = world.unitTypes[kRockets];
    rockets.byte167 = 1;
    rockets.byte168 = 0x10;  // boards launchers
    CUnitList& site = AddStructure(world, 0x01800001, 1, Hex(4, 4), kLauncher);
    site.rec.longCountdown = c.longCountdown;
    site.rec.confirmedOrders.word[w::kWord13] = c.word13;
    CUnitList* pool = DeployNewUnits(world, 1, kRockets, 1, 0);
    ASSERT_NE(pool, nullptr);
    pool->rec.strength = 4.0f;
    pool->rec.category = 5;
    pool->rec.flags |= unit_flags::kCarried;
    pool->rec.confirmedOrders.word[w::kKinds] |= 0x10000000;  // waits to board
    CopyOrders(pool->rec.workingOrders, pool->rec.confirmedOrders);
    FileUnit(world, *pool);
    RunPlacedUnitTurn(world, site, 1, false, kRecording);
    const std::vector<CUnitList*> aboard = StackMembers(world, site);
    EXPECT_EQ(aboard.size(), c.loads ? 1u : 0u);
    EXPECT_FLOAT_EQ(pool->rec.strength, c.loads ? 3.0f : 4.0f);
    EXPECT_EQ((site.rec.flags & 0x8000000u) != 0, c.loads) << "asks to load again";
  }
}

}  // namespace placed_unit_turn_test
