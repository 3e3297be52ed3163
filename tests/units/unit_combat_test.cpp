// Fights on the small movement world: the reach and hit chance, the loss and the survivor's
// qualities, destruction, retreat, area strikes, facilities, the war test, sight, and the divisors
// that may be 0.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "regions/event_table.h"
#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "units/unit_combat_profile.h"
#include "units/unit_fire.h"
#include "units/unit_hit.h"
#include "units/unit_impact.h"
#include "units/unit_losses.h"
#include "units/unit_schedule_rebuild.h"
#include "world/game_data_records.h"
#include "world/hex_map.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit_schedule.h"

namespace unit_combat_test {

using namespace movement_world;
namespace w = order_word;

constexpr int kEnemy = 2;
constexpr uint16_t kFacility = 3;  // the air base type of the movement world, made a facility that fights

// The movement world with regions 1 and 2 at war, hexes of 100 units, the range curve flat, and an
// infantry type that attacks kind 0 with rating 2, defends with rating 1 and reaches 150 units at
// ground targets: 151 = N, so a neighbour (n = 1) is hit with chance 1 and the hex beyond (n = 101)
// with 51 / 151.
struct CombatWorld {
  CombatWorld() {
    Build(world);
    world.gameState.mapScaleFactors[1] = 1.0f;
    world.gameState.mapScaleFactors[2] = 0.0f;
    Own().confirmed.warSet.Add(kEnemy);
    Enemy().confirmed.warSet.Add(1);
    UnitType& infantry = world.unitTypes[kInfantry];
    infantry.statWords[0] = 2;
    for (uint16_t& rating : infantry.defenceRatings) rating = 1;
    infantry.agedValues[0] = 150.0f;
    infantry.byte152 = 70;  // stealth that leaves a chance below 1 as it is (80 / (70 + 10))
  }

  CRegion& Own() { return *world.PlayerRegion(1); }
  CRegion& Enemy() { return *world.PlayerRegion(kEnemy); }

  // An infantry of `region` with combat values 1 and qualities A, C 1, B and E 0.
  CUnitList& Soldiers(uint32_t id, int region, uint32_t hex, float strength = 10.0f) {
    CUnitList& unit = AddInfantry(world, id, region, hex);
    unit.rec.strength = unit.rec.fullStrength = strength;
    unit.rec.attack = unit.rec.defence = 1.0f;
    return unit;
  }

  const ScopedMoveOrder orders;
  CWorld world;
};

class Combat : public ::testing::Test, protected CombatWorld {};

float Disorder(CUnitList& unit) { return QualityD(unit.rec); }

// The table of fights: attacker rating, target stealth, distance, fog and whether the target is
// spotted, terrain defence, the target's cover. Expected: the hit chance of the reach, the loss, the
// survivors' disorder. Loss = sqrt(strength 10 x v x 1/d x 0.1) x p with v = rating^2 and
// d = 1 x D x 1 + 10 (D the ground's defence, 1.3 in cover).
TEST_F(Combat, TableOfFightsGivesHitChanceLossAndTheSurvivorsQualities) {
  struct Case {
    const char* what;
    int distance;
    uint8_t stealth;
    bool fog;
    bool spotted;
    float ground;  // the terrain's defence for direct fire (below 0.3 counts as 1)
    bool cover;
    float chance;
    float loss;
    float disorder;
  };
  const float near = std::sqrt(10.0f * 4.0f / 11.0f * 0.1f);
  const Case cases[] = {
      {"neighbour in the open", 1, 70, false, false, 0.0f, false, 1.0f, near, 0.4f / 11.0f},
      {"a chance of 1 is never scaled", 1, 250, false, false, 0.0f, false, 1.0f, near, 0.4f / 11.0f},
      {"two hexes: (151 - 101 + 1) / 151", 2, 70, false, false, 0.0f, false, 51.0f / 151.0f, near * 51.0f / 151.0f,
       0.4f / 11.0f},
      {"a stealthy target is hit less", 2, 150, false, false, 0.0f, false, 51.0f / 151.0f, near * 51.0f / 151.0f * 0.5f,
       0.4f / 11.0f},
      {"scaled up, the chance stops at 1", 2, 0, false, false, 0.0f, false, 51.0f / 151.0f, near, 0.4f / 11.0f},
      {"out of reach", 3, 70, false, false, 0.0f, false, 0.0f, 0.0f, 0.0f},
      {"fog, the target unseen", 1, 70, true, false, 0.0f, false, 1.0f, 0.0f, 0.0f},
      {"fog, the target spotted", 1, 70, true, true, 0.0f, false, 1.0f, near, 0.4f / 11.0f},
      {"defending ground (2)", 1, 70, false, false, 2.0f, false, 1.0f, std::sqrt(0.4f / 12.0f * 10.0f), 0.4f / 12.0f},
      {"defending ground in cover", 1, 70, false, false, 2.0f, true, 1.0f, std::sqrt(0.4f / 12.6f * 10.0f),
       0.4f / 12.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatWorld fresh;
    CWorld& wd = fresh.world;
    wd.unitTypes[kInfantry].byte152 = c.stealth;
    wd.terrainTypes[kPlain].factors76[0] = c.ground;
    wd.terrainTypes[kPlain].terrainFlags = 0x2;
    if (c.fog) wd.sessionSettings.optionFlags |= session_options::kFogOfWar;
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 2 + c.distance));
    if (c.spotted) target.rec.spotted.Add(1);
    if (c.cover) target.rec.flags |= 0x2;
    EXPECT_NEAR(HitChanceAt(wd, attacker, target), c.chance, 1e-6f);
    const int fired = FireAt(wd, attacker, target);
    EXPECT_EQ(fired != 0, c.loss > 0.0f);
    EXPECT_NEAR(10.0f - target.rec.strength, c.loss, 1e-5f);
    EXPECT_NEAR(Disorder(target), c.disorder, 1e-6f);
    if (fired != 0) {
      EXPECT_NEAR(QualityC(target.rec), 0.995f, 1e-6f) << "morale worn by the fight";
      EXPECT_NEAR(QualityB(target.rec), 0.002f, 1e-6f) << "a lesson from an untrained enemy";
      EXPECT_EQ(attacker.rec.targetUnit, target.rec.storedIdentity);
      EXPECT_EQ(EngagedHex(attacker.rec), target.Position());
    } else {
      EXPECT_EQ(attacker.rec.targetUnit, 0u) << "an unreachable or unseen target is dropped";
    }
  }
}

// The war test: no fire at one's own, an ally or a region at peace; fire at war, or where a friendly
// holder of either hex is at war with the target's owner.
TEST_F(Combat, TheWarTestFiresOnlyAtRegionsAtWarWithTheAttackerOrItsFriendlyHolders) {
  struct Case {
    const char* what;
    bool atWar;
    bool allied;
    int attackerGround;  // owner of the attacker's hex
    int targetGround;
    bool holderAtWar;  // region 3, allied to region 1, at war with region 2
    bool fires;
  };
  const Case cases[] = {
      {"at war", true, false, 1, 1, false, true},
      {"at peace", false, false, 1, 1, false, false},
      {"allied", false, true, 1, 1, false, false},
      {"from an ally's ground at war with the target", false, false, 3, 1, true, true},
      {"from an ally's ground at peace", false, false, 3, 1, false, false},
      {"at a target on an ally's ground at war", false, false, 1, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatWorld fresh;
    CWorld& wd = fresh.world;
    auto third = std::make_unique<CRegion>();
    third->status = region_status::kActiveComputer;
    third->regionNumber = 3;
    wd.playerSlots[3] = wd.SetRegionRecord(3, std::move(third));
    wd.gameState.highestSlot = 3;
    CRegion& own = fresh.Own();
    CRegion& enemy = fresh.Enemy();
    CRegion& holder = *wd.PlayerRegion(3);
    own.confirmed.warSet = RegionSet{};
    enemy.confirmed.warSet = RegionSet{};
    if (c.atWar) own.confirmed.warSet.Add(kEnemy);
    if (c.allied) own.confirmed.alliedSet.Add(kEnemy), enemy.confirmed.alliedSet.Add(1);
    own.confirmed.alliedSet.Add(3);
    holder.confirmed.alliedSet.Add(1);
    if (c.holderAtWar) holder.confirmed.warSet.Add(kEnemy);
    wd.map.CellAt(Hex(2, 2))->owner = static_cast<uint8_t>(c.attackerGround);
    wd.map.CellAt(Hex(2, 3))->owner = static_cast<uint8_t>(c.targetGround);
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3));
    EXPECT_EQ(MayFireAt(wd, attacker, target), c.fires);
    EXPECT_EQ(FireAt(wd, attacker, target) != 0, c.fires);
  }
}

// A target that cannot be fired at costs the attacker its target, unless it holds it.
TEST_F(Combat, AnUnreachableTargetIsDroppedUnlessHeld) {
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "not held");
    CombatWorld fresh;
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 6));
    UnitOrders& orders = attacker.rec.confirmedOrders;
    orders.word[w::kTargetUnit] = target.rec.storedIdentity;
    orders.word[w::kTargetHex] = target.Position();
    orders.word[w::kKinds] = 0x100 | (hold ? 0x200u : 0u);
    orders.word[w::kOrderType] = 4;
    attacker.rec.targetUnit = target.rec.storedIdentity;
    attacker.rec.flags |= 0x80;
    EXPECT_EQ(FireAt(fresh.world, attacker, target), 0);
    EXPECT_EQ(orders.word[w::kTargetUnit] != 0, hold);
    EXPECT_EQ(attacker.rec.targetUnit != 0, hold);
    EXPECT_EQ(orders.word[w::kTargetHex] != 0, hold);
    EXPECT_EQ(orders.word[w::kOrderType] != 0, hold) << "no kinds left: no order";
    EXPECT_EQ((attacker.rec.flags & 0x80) != 0, hold);
    if (!hold) {
      EXPECT_EQ(attacker.rec.workingOrders.word[w::kTargetUnit], 0u) << "the working block follows the drop";
    }
    EXPECT_EQ(target.rec.strength, 10.0f);
  }
}

// A unit without strength (an effective value of 0) has no attack: nothing is hit and the target is
// dropped.
TEST_F(Combat, AUnitWithoutStrengthCannotFire) {
  CUnitList& attacker = Soldiers(0x01800001, 1, Hex(2, 2), 0.0f);
  attacker.rec.attack = attacker.rec.defence = 0.0f;
  CUnitList& target = Soldiers(0x02800001, kEnemy, Hex(2, 3));
  EXPECT_EQ(FireAt(world, attacker, target), 0);
  EXPECT_EQ(target.rec.strength, 10.0f);
  EXPECT_EQ(Disorder(target), 0.0f);
  EXPECT_EQ(attacker.rec.targetUnit, 0u);
}

// Lost fights: a target whose disorder passes its hold (setting 8 x 0.25 + morale x 0.25) backs away
// from the attacker's hex and loses morale; a fatigued one stands.
TEST_F(Combat, ATargetThatLosesTheFightBacksAwayUnlessFatigued) {
  for (const bool fatigued : {false, true}) {
    SCOPED_TRACE(fatigued ? "fatigued" : "fresh");
    CombatWorld fresh;
    fresh.world.unitTypes[kInfantry].statWords[0] = 10;  // v = 100: disorder 100 / 11 x 0.1
    for (int column = 0; column < 10; ++column)
      for (int row = 3; row < 8; ++row) fresh.world.map.CellAt(Hex(column, row))->owner = kEnemy;
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3));
    QualityC(target.rec) = 0.2f;
    if (fatigued) target.rec.flags |= 0x40000;
    ASSERT_EQ(FireAt(fresh.world, attacker, target), 1);
    EXPECT_GT(Disorder(target), 0.25f * 0.2f);
    const uint32_t destination = target.rec.confirmedOrders.word[w::kDestination];
    if (fatigued) {
      EXPECT_EQ(destination, 0u);
      EXPECT_NEAR(QualityC(target.rec), 0.2f * 0.995f * 0.99f, 1e-6f);
    } else {
      EXPECT_EQ(destination, Hex(2, 4)) << "straight away from the attacker";
      EXPECT_NEAR(QualityC(target.rec), 0.2f * 0.9f * 0.995f * 0.99f, 1e-6f);
    }
  }
}

// Losses reach the carried stack: attached pools in proportion but never below one element, other
// carried units through their own losses; the stocks fall in proportion; a unit without strength
// loses nothing.
TEST_F(Combat, LossesReachTheStackButAttachedPoolsKeepOneElement) {
  world.unitTypes[kInfantry].costWord = 10;
  CUnitList& carrier = Soldiers(0x01800001, 1, Hex(2, 2));
  CUnitList& pool = Soldiers(0x01800002, 1, Hex(2, 2), 1.5f);
  CUnitList& carried = Soldiers(0x01800003, 1, Hex(2, 2));
  pool.rec.flags |= unit_flags::kCarried;
  pool.rec.carrier = carried.rec.carrier = carrier.rec.storedIdentity;
  carrier.rec.stackNext = pool.rec.storedIdentity;
  pool.rec.stackNext = carried.rec.storedIdentity;
  SupplyStock(carrier.rec) = 8.0f;
  CargoStock(carrier.rec) = 4.0f;
  const float manpower = TakeLosses(world, carrier, 9.0f);
  EXPECT_FLOAT_EQ(carrier.rec.strength, 1.0f);
  EXPECT_FLOAT_EQ(pool.rec.strength, 1.0f);
  EXPECT_FLOAT_EQ(carried.rec.strength, 1.0f);
  EXPECT_FLOAT_EQ(SupplyStock(carrier.rec), 0.8f);
  EXPECT_FLOAT_EQ(CargoStock(carrier.rec), 0.4f);
  EXPECT_FLOAT_EQ(manpower, 90.0f + 90.0f);
  EXPECT_FLOAT_EQ(Own().manpowerLosses[0], 180.0f);

  CUnitList& empty = Soldiers(0x01800004, 1, Hex(3, 2), 0.0f);
  EXPECT_EQ(TakeLosses(world, empty, 1.0f), 0.0f);
  EXPECT_EQ(empty.rec.strength, 0.0f);
}

// More than seven units of the attacker's category on its hex dilute its fire by 7 / n.
TEST_F(Combat, ACrowdedHexDilutesTheAttack) {
  CUnitList& attacker = Soldiers(0x01800001, 1, Hex(2, 2));
  for (uint32_t i = 2; i <= 9; ++i) Soldiers(0x01800000 + i, 1, Hex(2, 2));
  CUnitList& target = Soldiers(0x02800001, kEnemy, Hex(2, 3));
  ASSERT_EQ(FireAt(world, attacker, target), 1);
  EXPECT_NEAR(10.0f - target.rec.strength, std::sqrt(10.0f * 4.0f * 7.0f / 9.0f / 11.0f * 0.1f), 1e-5f);
}

// An area strike hits the hex's units in chain order, the chance falling by 0.8 for the second to
// the fifth and level after; it spares the attacker's own side, then hits the hex's facility.
TEST_F(Combat, AnAreaStrikeShrinksItsChanceOverTheFirstFiveUnitsThenHitsTheFacility) {
  UnitType& infantry = world.unitTypes[kInfantry];
  infantry.typeFlags |= unit_type_flags::kFixedScale;  // class scale 1: v x strength / 1 x 0.6
  CUnitList& attacker = Soldiers(0x01800001, 1, Hex(2, 2));
  std::vector<CUnitList*> struck;
  for (uint32_t i = 1; i <= 7; ++i) struck.push_back(&Soldiers(0x02800000 + i, kEnemy, Hex(2, 3)));
  CUnitList& own = Soldiers(0x01800002, 1, Hex(2, 3));
  UnitType& facilityType = world.unitTypes[kFacility];
  facilityType.typeFlags = unit_type_flags::kStructure | unit_type_flags::kFixedScale;
  facilityType.kindByte = 0;
  facilityType.byte152 = 70;
  for (uint16_t& rating : facilityType.defenceRatings) rating = 1;
  CUnitList& facility = AddAirBase(world, 0x02800100, kEnemy, Hex(2, 3));
  facility.rec.strength = 1.0f;
  facility.rec.attack = facility.rec.defence = 1.0f;

  ResolveHit(world, attacker, Hex(2, 3), 1.0f);
  // v = 4 x 10 x 0.6 = 24, d = 11: loss sqrt(10 x 24 / 11 x 0.1) x p.
  const float full = std::sqrt(10.0f * 24.0f / 11.0f * 0.1f);
  const float chances[] = {1.0f, 0.8f, 0.64f, 0.512f, 0.4096f, 0.4096f, 0.4096f};
  for (size_t i = 0; i < struck.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(10.0f - struck[i]->rec.strength, full * chances[i], 1e-4f);
    EXPECT_GT(Disorder(*struck[i]), 0.0f);
  }
  EXPECT_EQ(own.rec.strength, 10.0f) << "the attacker's own side is spared";
  // The facility: v = 4 x 1 x 0.6, d = 1 + 1, loss (1 + 0.025) x sqrt(1 x 2.4 / 2 x 0.1) x 0.4096.
  EXPECT_NEAR(1.0f - facility.rec.strength, 1.025f * std::sqrt(2.4f / 2.0f * 0.1f) * 0.4096f, 1e-5f);
  EXPECT_EQ(EngagedHex(attacker.rec), Hex(2, 3));
}

// Divisors that may be 0 (the target's defence, the struck type's class scale, the attacker's
// training + 1) leave the hit without effect or the lesson out: no division fault and no NaN or
// infinity written into a unit.
TEST_F(Combat, ADivisorOfZeroGivesNoEffectAndNoNonFiniteValue) {
  CUnitList& attacker = Soldiers(0x01800001, 1, Hex(2, 2));
  QualityB(attacker.rec) = -1.0f;
  CUnitList& noDefence = Soldiers(0x02800001, kEnemy, Hex(2, 3), 0.0f);
  noDefence.rec.attack = 0.0f;
  EXPECT_EQ(ApplyCombatResult(world, attacker, noDefence, attack_mode::kDirect, 1.0f), 0);

  world.unitTypes[kInfantry].classIndex = 3;
  auto economy = std::make_unique<WorldEconomyTable>();
  world.economy = std::move(economy);
  CUnitList& unscaled = Soldiers(0x02800002, kEnemy, Hex(2, 3));
  EXPECT_EQ(ApplyCombatResult(world, attacker, unscaled, attack_mode::kStrike, 1.0f), 0);
  EXPECT_EQ(unscaled.rec.strength, 10.0f);

  CUnitList& target = Soldiers(0x02800003, kEnemy, Hex(2, 4));
  EXPECT_EQ(ApplyCombatResult(world, attacker, target, attack_mode::kDirect, 1.0f), 1);
  for (CUnitList* unit : {&attacker, &noDefence, &unscaled, &target}) {
    const UnitRecord& rec = unit->rec;
    for (const float value : {rec.strength, rec.qualityFactors[0], rec.qualityFactors[1], rec.qualityFactors[2],
                              rec.float152, rec.float156, rec.stocks[1]})
      EXPECT_TRUE(std::isfinite(value));
  }
}

// A hunter of kind 5 that fires at a target that is not a hidden hunter gives itself away: the
// exposed mode at intensity 50. At a kind-4 prey it only marks that it hunts surfaced prey.
TEST_F(Combat, AHunterThatFiresAtTheOpenGivesItselfAway) {
  for (const int preyKind : {0, 4}) {
    SCOPED_TRACE(preyKind);
    CombatWorld fresh;
    UnitType& hunter = fresh.world.unitTypes[kAircraft];
    hunter = fresh.world.unitTypes[kInfantry];
    hunter.kindByte = 5;
    hunter.speed = 600;
    fresh.world.unitTypes[kInfantry].kindByte = static_cast<uint8_t>(preyKind);
    hunter.statWords[preyKind] = 2;
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    attacker.rec.typeNumber = kAircraft;
    attacker.type = &hunter;
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3));
    ASSERT_EQ(FireAt(fresh.world, attacker, target), 1);
    const bool exposed = preyKind == 0;
    EXPECT_EQ((attacker.rec.flags & combat_flags::kExposed) != 0, exposed);
    EXPECT_EQ((attacker.rec.flags & combat_flags::kHuntsSurfaced) != 0, !exposed);
    EXPECT_EQ(OrderByte(attacker.rec.confirmedOrders, kOrderByte42), exposed ? 50 : 0);
  }
}

// After firing: aimed at the target's hex, supplies used by the need of its strength, practice
// gained, the cooldown of a ground unit set (twice as long after a strike).
TEST_F(Combat, FiringTurnsTheUnitUsesSuppliesAndSetsItsCooldown) {
  world.unitTypes[kInfantry].supplyCapacity = 1.0f;  // a type with supplies has a cooldown
  world.unitTypes[kInfantry].supplyNeed = 1.0f;
  CUnitList& attacker = Soldiers(0x01800001, 1, Hex(2, 2));
  SupplyStock(attacker.rec) = 20.0f;
  CUnitList& target = Soldiers(0x02800001, kEnemy, Hex(2, 1));
  ASSERT_EQ(FireAt(world, attacker, target), 1);
  EXPECT_FLOAT_EQ(attacker.rec.facingCopy, 0.0f) << "facing up, toward the target";
  EXPECT_FLOAT_EQ(SupplyStock(attacker.rec), 20.0f - 1.0f * 10.0f * 0.99f);
  EXPECT_FLOAT_EQ(QualityB(attacker.rec), 0.001f);
  EXPECT_FLOAT_EQ(QualityEField(attacker.rec), 0.01f);
  EXPECT_NE(attacker.rec.confirmedOrders.word[w::kKinds] & 0x8000u, 0u);
  const uint8_t cooldown = attacker.rec.cooldown;
  EXPECT_GE(cooldown, 2);
  ShowImpact(world, attacker, attack_mode::kStrike);
  EXPECT_GT(attacker.rec.cooldown, cooldown);
}

// A hit on a neutral's unit raises its owner's tension toward the attacker: by 0.04 on the owner's
// own ground, else 0.02, and no more once it reaches 0.65. (The attacker fired on it before: the
// first incident's own rise is behind them.)
TEST_F(Combat, AHitOnANeutralRaisesItsTension) {
  struct Case {
    int ground;  // owner of the target's hex
    float before;
    float after;
  };
  const Case cases[] = {{kEnemy, 0.0f, 0.04f}, {1, 0.0f, 0.02f}, {kEnemy, 0.65f, 0.65f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground);
    CombatWorld fresh;
    fresh.Own().confirmed.warSet = RegionSet{};
    fresh.Enemy().confirmed.warSet = RegionSet{};
    fresh.world.map.CellAt(Hex(2, 3))->owner = static_cast<uint8_t>(c.ground);
    fresh.Enemy().tension[1] = c.before;
    fresh.Enemy().incidentSetB.Add(1);
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3));
    EXPECT_EQ(ApplyCombatResult(fresh.world, attacker, target, attack_mode::kDirect, 1.0f), 1);
    EXPECT_NEAR(fresh.Enemy().tension[1], c.after, 1e-6f);
  }
}

// The profile is kept while it answers to the unit and rebuilt when an input it was built from
// changes, even with its state flag still set.
TEST_F(Combat, TheProfileIsRebuiltWhenItsInputsChange) {
  CUnitList& unit = Soldiers(0x01800001, 1, Hex(2, 2));
  EXPECT_FLOAT_EQ(CombatProfileOf(world, unit).attackByTargetKind[0], 4.0f);
  EXPECT_NE(unit.rec.stateFlags & kCombatProfileValid, 0u);
  unit.rec.defence = 2.0f;  // the effective value, changed without a recompute
  EXPECT_FLOAT_EQ(CombatProfileOf(world, unit).attackByTargetKind[0], 8.0f);
  world.terrainTypes[kPlain].factors76[0] = 3.0f;
  unit.rec.stateFlags &= ~kCombatProfileValid;
  EXPECT_FLOAT_EQ(CombatProfileOf(world, unit).defenceByMode[0], 1.0f * 3.0f * 1.0f + 10.0f);
}

// Destruction thresholds: below 2.0 elements for an ordinary type, 0.2 for a one-element type, 0.01
// for a one-element facility. A hit of almost nothing decides at the threshold.
TEST(CombatDestruction, ATargetBelowItsTypesThresholdIsDestroyed) {
  struct Case {
    uint32_t typeFlags;
    float strength;
    bool destroyed;
  };
  const Case cases[] = {
      {0, 1.99f, true},
      {0, 2.01f, false},
      {unit_type_flags::kFixedScale, 0.199f, true},
      {unit_type_flags::kFixedScale, 0.21f, false},
      {unit_type_flags::kFixedScale | unit_type_flags::kStructure, 0.0099f, true},
      {unit_type_flags::kFixedScale | unit_type_flags::kStructure, 0.011f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typeFlags << " at " << c.strength);
    CombatWorld fresh;
    CWorld& world = fresh.world;
    world.unitTypes[kFacility] = world.unitTypes[kInfantry];
    world.unitTypes[kFacility].typeFlags = c.typeFlags;
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    attacker.rec.defence = 1e-6f;  // an attack of almost nothing
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3), c.strength);
    target.rec.typeNumber = kFacility;
    target.type = &world.unitTypes[kFacility];
    if ((c.typeFlags & unit_type_flags::kStructure) != 0) {
      target.rec.flags |= unit_flags::kStructure;
      target.rec.positionByte = kHexCentrePosition;
    }
    RebuildUnitSchedules(world);
    ASSERT_EQ(FireAt(world, attacker, target), 1);
    EXPECT_EQ(!target.IsLive(), c.destroyed);
    if (!c.destroyed) continue;
    // Nothing is left that names the dead unit: its hex chain, its schedule list, the attacker.
    bool onHex = false;
    world.ForEachUnitOnHex(*world.map.CellIndexOf(Hex(2, 3)), [&](CUnitList& unit) {
      onHex |= &unit == &target;
      return true;
    });
    EXPECT_FALSE(onHex);
    EXPECT_EQ(target.scheduleEntry, nullptr);
    EXPECT_EQ(attacker.rec.targetUnit, 0u);
    EXPECT_EQ(world.UnitByIdentity(target.rec.storedIdentity), nullptr);
    EXPECT_EQ(fresh.Own().combatCounts[0], 1.0f);
    if ((c.typeFlags & unit_type_flags::kStructure) == 0) {
      EXPECT_EQ(KillCount(attacker.rec), 1u);
    }
    EXPECT_NEAR(QualityB(attacker.rec), 0.02f + 0.001f, 1e-6f) << "the kill's and the shot's practice";
  }
}

// An area strike that destroys units on the way goes on over the rest of the hex: the dead are not
// hit again, and nothing of them is read after their removal but their dead mark.
TEST(CombatDestruction, AnAreaStrikeThatDestroysUnitsHitsTheRestOfTheHex) {
  CombatWorld fresh;
  CWorld& world = fresh.world;
  world.unitTypes[kInfantry].typeFlags |= unit_type_flags::kFixedScale;
  world.unitTypes[kInfantry].statWords[0] = 3;
  CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
  CUnitList& weak = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3), 0.3f);
  CUnitList& strong = fresh.Soldiers(0x02800002, kEnemy, Hex(2, 3), 50.0f);
  RebuildUnitSchedules(world);
  ResolveHit(world, attacker, Hex(2, 3), 1.0f);
  EXPECT_FALSE(weak.IsLive());
  EXPECT_TRUE(strong.IsLive());
  EXPECT_LT(strong.rec.strength, 50.0f);
}

// A region that loses a unit asks its AI for units against the victor's hex by the victor's
// category (24 each, no unit named), where this machine runs that AI: a peer that does not asks
// nothing.
TEST(CombatDestruction, TheLoserAsksItsAiForUnitsAgainstTheVictor) {
  struct Case {
    uint8_t category;
    bool peer;
    std::vector<std::pair<int, int>> asked;  // kind, priority, oldest first
  };
  const Case cases[] = {
      {0, false, {{2, 1500}, {4, 1500}}},
      {4, false, {{2, 1500}, {4, 1500}}},
      {1, false, {{11, 10000}}},
      {2, false, {{7, 10000}}},
      {3, false, {}},
      {0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.category} << (c.peer ? " on a peer" : ""));
    CombatWorld fresh;
    CWorld& world = fresh.world;
    world.Net().multiplayer = c.peer;
    CUnitList& attacker = fresh.Soldiers(0x01800001, 1, Hex(2, 2));
    attacker.rec.category = c.category;
    CUnitList& target = fresh.Soldiers(0x02800001, kEnemy, Hex(2, 3), 1.5f);
    RebuildUnitSchedules(world);
    ASSERT_EQ(ApplyCombatResult(world, attacker, target, attack_mode::kDirect, 1.0f), 1);
    ASSERT_FALSE(target.IsLive());
    std::vector<std::pair<int, int>> asked;
    AiRequest* taken = world.aiRequests.TakeAll(kEnemy);
    for (AiRequest* r = taken; r != nullptr; r = r->next) {
      asked.insert(asked.begin(), {r->kind, r->priority});
      EXPECT_EQ(r->hex, Hex(2, 2));
      EXPECT_EQ(r->needed, 24);
      EXPECT_EQ(r->targetUnitId, 0u);
    }
    if (taken != nullptr) world.aiRequests.Recycle(taken);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(world.aiRequests.TakeAll(1), nullptr) << "the victor asks nothing";
  }
}

}  // namespace unit_combat_test
