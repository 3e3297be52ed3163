// Waves launched from carriers: the size of a carrier's wave, the elements a launch may take, the war
// declaration a struck neutral region answers with, and a carrier at war whose air wing flies a wave
// at an enemy ship, strikes it and lands back on the carrier.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "support/carrier_world.h"
#include "units/carried_unit_turn.h"
#include "units/carrier_seek.h"
#include "units/hex_geometry.h"
#include "units/strike_services.h"
#include "units/unit_combat_fields.h"
#include "units/unit_fight_fields.h"
#include "world/command_codes.h"
#include "world/command_outbox.h"
#include "world/region.h"

namespace carrier_wave_test {

using namespace movement_world;
using namespace carrier_world;

// The waves of the program's launches: the units of the wing's type that stand free on the map.
std::vector<CUnitList*> Waves(CWorld& world) {
  std::vector<CUnitList*> waves;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && unit.rec.typeNumber == kWing && unit.rec.carrier == 0) waves.push_back(&unit);
    return true;
  });
  return waves;
}

TEST(CarrierWave, AWaveStartsAtHalfTheCarrierOrItsCapacityShareWithinOneToTen) {
  struct Case {
    float strength;
    float capacity;
    int wave;
  };
  const Case cases[] = {
      {30.0f, 4.0f, 10},   // min(10, max(15, 5))
      {10.0f, 4.0f, 5},    // half the strength
      {12.0f, 48.0f, 10},  // the capacity share, held at 10
      {6.0f, 20.0f, 5},    // the capacity share
      {3.0f, 0.0f, 2},     // 1.5 rounded
      {0.5f, 0.0f, 1},     // never below 1
  };
  for (const Case& c : cases) EXPECT_EQ(WaveSize(c.strength, c.capacity), c.wave) << c.strength << " " << c.capacity;
}

// A launch takes the least of the count asked for, what is left of the carrier's wave and the
// pool's elements (rounded); the pool loses them, the wave holds them and enters the carrier's hex.
TEST(CarrierWave, ALaunchNeverTakesMoreThanThePoolHoldsOrTheBatchAllows) {
  struct Case {
    const char* name;
    float pool;
    uint8_t batchLeft;  // 0: a new wave of 10
    int most;
    int launched;
  };
  const Case cases[] = {
      {"the count asked for", 12.0f, 0, 3, 3},
      {"the rest of the wave", 12.0f, 2, 8, 2},
      {"the pool's elements, rounded", 2.4f, 0, 8, 2},
      {"a new wave of 10 at most", 30.0f, 0, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildSea(world);
    CarrierGroup group(world, 30.0f, c.pool);
    RebuildUnitSchedules(world);
    group.wing.rec.rangeEstimate = 6;
    group.carrier.rec.launchBatch = c.batchLeft;
    StoreOrderWord(group.wing.rec.confirmedOrders, order_word::kTargetUnit, group.enemy.rec.storedIdentity);
    ASSERT_EQ(UpdateCarried(world, group.wing, c.most), c.launched);
    const float left = c.pool - static_cast<float>(c.launched);
    EXPECT_FLOAT_EQ(group.wing.rec.strength, left < 1.0f ? 0.0f : left);
    const std::vector<CUnitList*> waves = Waves(world);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_FLOAT_EQ(waves[0]->rec.strength, static_cast<float>(c.launched));
    EXPECT_TRUE(OnHex(world, *waves[0], group.carrier.Position()));
    EXPECT_EQ(waves[0]->rec.confirmedOrders.word[order_word::kTargetUnit], group.enemy.rec.storedIdentity);
    EXPECT_EQ(group.carrier.rec.launchBatch, (c.batchLeft == 0 ? 10 : c.batchLeft) - c.launched);
  }
}

// Nothing is launched at a target out of reach, not at war with the owner, or gone; the pool drops
// the target.
TEST(CarrierWave, NoLaunchWithoutAHostileTargetInReach) {
  struct Case {
    const char* name;
    uint32_t enemyHex;
    bool atWar;
  };
  const Case cases[] = {
      {"beyond the range estimate", Hex(10, 3), true},
      {"not at war", Hex(5, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildSea(world);
    if (!c.atWar) {
      world.PlayerRegion(1)->confirmed.warSet = RegionSet{};
      world.PlayerRegion(2)->confirmed.warSet = RegionSet{};
    }
    CarrierGroup group(world);
    world.RemoveUnitFromHex(*world.map.CellIndexOf(group.enemy.Position()), group.enemy);
    group.enemy.rec.column = static_cast<int16_t>(HexColumn(c.enemyHex));
    world.LinkUnitToItsHex(group.enemy);
    RebuildUnitSchedules(world);
    group.wing.rec.rangeEstimate = 6;
    StoreOrderWord(group.wing.rec.confirmedOrders, order_word::kTargetUnit, group.enemy.rec.storedIdentity);
    EXPECT_EQ(UpdateCarried(world, group.wing, 5), 0);
    EXPECT_EQ(group.wing.rec.confirmedOrders.word[order_word::kTargetUnit], 0u);
    EXPECT_FLOAT_EQ(group.wing.rec.strength, 12.0f);
    EXPECT_TRUE(Waves(world).empty());
  }
}

// A wave sent at a hex of a neutral computer region marks the owner as its striker, and the struck
// region's declaration of war waits in the caller's outbox (it holds the units lock) until it is
// flushed, then is queued as command 177 of that region about the owner.
TEST(CarrierWave, AStruckNeutralRegionsDeclarationWaitsForTheOutbox) {
  CWorld world;
  BuildSea(world);
  world.PlayerRegion(1)->confirmed.warSet = RegionSet{};
  world.PlayerRegion(2)->confirmed.warSet = RegionSet{};
  world.localRegion = nullptr;
  world.gameState.localSlot = 0;
  const uint32_t coast = Hex(5, 3);
  world.map.CellAt(coast)->owner = 2;
  world.map.CellAt(coast)->coverage = 3;
  CarrierGroup group(world);
  RebuildUnitSchedules(world);
  StoreOrderWord(group.wing.rec.confirmedOrders, order_word::kTargetHex, coast);
  // A strike weapon needs no holder at war: it strikes a hex where no unit stands.
  world.unitTypes[kWing].typeFlags |= 0x4;
  world.RemoveUnitFromHex(*world.map.CellIndexOf(coast), group.enemy);
  group.enemy.rec.flags |= unit_flags::kDead;
  CommandOutbox outbox;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    ASSERT_GT(UpdateCarried(world, group.wing, 3, &outbox), 0);
    EXPECT_EQ(world.commandQueue.Count(), 0);
  }
  EXPECT_TRUE(world.PlayerRegion(2)->incidentSetB.Has(1));
  EXPECT_EQ(outbox.Size(), 1u);
  EXPECT_EQ(outbox.Flush(world), 1u);
  ASSERT_EQ(world.commandQueue.Count(), 1);
}

// The carrier group at war: the pool in mission mode waits out nothing at its first turn (it has
// never launched), finds the enemy ship three hexes away and launches; the wave flies there, strikes
// it and comes back to land on the carrier, and the pool takes its elements back.
TEST(CarrierWave, AWaveStrikesAnEnemyShipAndLandsBackOnItsCarrier) {
  const ScopedMoveOrder orders;
  CWorld world;
  BuildSea(world);
  CarrierGroup group(world);
  StoreOrderWord(group.wing.rec.confirmedOrders, order_word::kWord13, kMissionMode);
  ReadyTicks(group.wing.rec) = 255;
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;
  const float enemyBefore = group.enemy.rec.strength;
  const uint32_t enemyId = group.enemy.rec.storedIdentity;
  bool launched = false;
  bool struck = false;
  bool landed = false;
  for (uint32_t tick = 0; tick < 2 * kTicksPerDay && !landed; ++tick) {
    RunUnitTicks(world, turns, 1);
    const std::vector<CUnitList*> waves = Waves(world);
    launched = launched || !waves.empty();
    const CUnitList* enemy = world.UnitByIdentity(enemyId);
    struck = struck || enemy == nullptr || enemy->rec.strength < enemyBefore;
    for (const CUnitList* wave : waves)
      landed = landed || (struck && (wave->rec.flags & unit_flags::kOnCarrier) != 0 &&
                          wave->Position() == group.carrier.Position());
  }
  EXPECT_TRUE(launched);
  EXPECT_TRUE(struck) << "the enemy ship lost strength";
  EXPECT_TRUE(landed) << "the wave landed back on its carrier";
  // At its next turn the pool takes the landed wave back: its elements rejoin the pool.
  const float wingBefore = 12.0f;
  bool rejoined = false;
  for (uint32_t tick = 0; tick < kTicksPerDay && !rejoined; ++tick) {
    RunUnitTicks(world, turns, 1);
    rejoined = Waves(world).empty() && group.wing.rec.strength == wingBefore;
  }
  EXPECT_TRUE(rejoined) << "the pool holds " << group.wing.rec.strength << " with " << Waves(world).size()
                        << " waves out";
  EXPECT_EQ(group.carrier.rec.basedCount, 0);
}

// The rest after a launch: a carrier that serves as an air base, of turnaround rating 5, quality E
// 1.0 and an owner's alert level of 1.0 rests 130 ticks; a formula below 12 gives 12.
TEST(CarrierWave, TheTurnaroundFollowsTheCarrierAndHoldsAtTwelve) {
  CWorld world;
  BuildSea(world);
  world.PlayerRegion(1)->alertLevel = 1.0f;
  CUnitList& base = AddOfType(world, 0x01800009, 1, kWing, Hex(1, 1), 10.0f);
  world.unitTypes[kWing].initiativeByte = 5;
  QualityEField(base.rec) = 1.0f;
  EXPECT_TRUE(IsBaseCapable(base));
  EXPECT_EQ(AttachedTurnaround(world, base), 130);
  world.unitTypes[kWing].initiativeByte = 37;
  EXPECT_EQ(AttachedTurnaround(world, base), 12);
}

TEST(CarrierWave, AnOffMapLandingZoneMovesByTheUnitAndTheTick) {
  // v = (7 x 0 + 1) x 7 = 7: (20 + 7, 200 + 7 - 60).
  EXPECT_EQ(OffMapLandingHex(Hex(20, 200), Hex(570, 110), 0, 7), Hex(27, 147));
  // A product past 32 bits wraps without fault; the remainders keep its sign.
  const uint32_t hex = OffMapLandingHex(Hex(20, 200), Hex(570, 110), 0x7FFFFFFF, 0x7FFFFFFF);
  const int32_t v = static_cast<int32_t>((7u * 0x7FFFFFFFu + 1u) * 0x7FFFFFFFu);
  EXPECT_EQ(hex, Hex(20 + v % 90, 200 + v % 120 - 60));
}

}  // namespace carrier_wave_test

namespace carrier_wave_test {

// The release of the pool to the reserve: allowed where the carrier stands on its owner's supplied
// hex, or anywhere for a carrier marked so; elsewhere the pool stays aboard with its order and tries
// again after 34 ticks.
TEST(CarrierWave, APoolGoesBackToTheReserveOnlyWhereItsCarrierMayReleaseIt) {
  struct Case {
    const char* name;
    int hexOwner;
    uint32_t carrierFlags;
    bool released;
  };
  const Case cases[] = {
      {"on its owner's hex", 1, 0, true},
      {"at open sea", 0, 0, false},
      {"at open sea, a carrier that releases anywhere", 0, 0x1000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildSea(world);
    CarrierGroup group(world);
    world.map.CellAt(group.carrier.Position())->owner = static_cast<uint8_t>(c.hexOwner);
    group.carrier.rec.flags |= c.carrierFlags;
    SetOrderBits(group.wing.rec.confirmedOrders, order_word::kKinds, 0x4000000);
    RebuildUnitSchedules(world);
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 1);
    EXPECT_EQ(InReserve(group.wing.rec), c.released);
    EXPECT_EQ(group.wing.rec.carrier == 0, c.released);
    if (!c.released) {
      EXPECT_EQ(ScheduleCountdownOf(group.wing)->delay, 34);
      EXPECT_NE(group.wing.rec.confirmedOrders.word[order_word::kKinds] & 0x4000000, 0u);
    }
  }
}

// A ship carrying a ground unit whose order leaves it on the shore beside the ship: set down there,
// its landing order done (it goes on toward the hex it was bound for, where it stands); a ship that may land troops
// only at a harbour keeps it aboard without one, and so does a ship two hexes off the shore.
TEST(CarrierWave, ACarriedUnitIsSetDownOnTheShoreBesideItsShip) {
  struct Case {
    const char* name;
    uint32_t shore;
    bool needsHarbour;
    bool setDown;
  };
  const Case cases[] = {
      {"beside the ship", Hex(3, 3), false, true},
      {"beside a ship that needs a harbour", Hex(3, 3), true, false},
      {"two hexes off", Hex(4, 3), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    BuildSea(world);
    HexCell& land = *world.map.CellAt(c.shore);
    land.terrain = kPlain;
    land.owner = 1;
    if (c.needsHarbour) world.unitTypes[kCarrier].typeFlags |= 0x10000000;
    CUnitList& ship = AddOfType(world, 0x01800001, 1, kCarrier, Hex(2, 3), 10.0f);
    CUnitList& troops = AddInfantry(world, 0x01800003, 1, Hex(2, 3));
    AddToStack(world, ship, troops, false);
    StoreOrderWord(troops.rec.confirmedOrders, order_word::kSecondHex, c.shore);
    StoreOrderWord(troops.rec.confirmedOrders, order_word::kKinds, 0x8);
    RebuildUnitSchedules(world);
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 2);
    EXPECT_EQ(troops.rec.carrier == 0, c.setDown);
    if (c.setDown) {
      EXPECT_EQ(troops.Position(), c.shore);
      EXPECT_TRUE(OnHex(world, troops, c.shore));
      EXPECT_EQ(troops.rec.confirmedOrders.word[order_word::kSecondHex], 0u);
      EXPECT_EQ(troops.rec.confirmedOrders.word[order_word::kKinds] & 0x18, 0u);  // the landing order is done
    }
  }
}

}  // namespace carrier_wave_test

namespace carrier_wave_test {

// A returning aircraft heads for the nearest carrier of its owner with a free slot when that is
// nearer than its base: a fleet carrier for any carrier-borne type, an escort carrier only for one
// that lands on either; a full carrier is passed over.
TEST(CarrierWave, AReturningAircraftPicksTheNearerCarrierWithAFreeSlot) {
  struct Case {
    const char* name;
    uint32_t wingFlags;
    uint32_t carrierFlags;
    uint8_t based;
    bool chosen;
  };
  const Case cases[] = {
      {"a fleet carrier nearer than the base", 1u << 20, 0x100, 0, true},
      {"a full carrier", 1u << 20, 0x100, 4, false},
      {"an escort carrier for a type that lands on either", 1u << 20, 0x200, 0, true},
      {"an escort carrier for a fleet-only type", 1u << 21, 0x200, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildSea(world);
    world.unitTypes[kWing].typeFlags = c.wingFlags;
    world.unitTypes[kCarrier].typeFlags = c.carrierFlags;
    CUnitList& carrier = AddOfType(world, 0x01800001, 1, kCarrier, Hex(6, 3), 10.0f);
    carrier.rec.basedCount = c.based;
    CUnitList& wing = AddOfType(world, 0x01800002, 1, kWing, Hex(4, 3), 2.0f);
    RebuildUnitSchedules(world);
    const uint32_t base = Hex(11, 3);
    const uint32_t chosen = SeekCarrierOrTanker(world, wing, base, false);
    EXPECT_EQ(chosen, c.chosen ? carrier.Position() : base);
    EXPECT_EQ(wing.rec.confirmedOrders.word[order_word::kSecondUnit], c.chosen ? carrier.rec.storedIdentity : 0u);
    EXPECT_EQ((wing.rec.flags & 0x1000000) != 0, c.chosen);
  }
}

// A tanker with fuel for the whole unit is a place to return to, unless the base is kept; one behind
// the unit counts at twice its distance.
TEST(CarrierWave, ATankerBehindTheAircraftCountsDouble) {
  struct Case {
    const char* name;
    uint32_t tankerHex;
    bool keepBase;
    bool chosen;
  };
  const Case cases[] = {
      {"ahead, 3 hexes against a base 5 away", Hex(7, 3), false, true},
      {"behind, 3 hexes counting 6", Hex(1, 3), false, false},
      {"ahead, but the base is kept", Hex(7, 3), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildSea(world);
    world.unitTypes.resize(6);
    world.unitTypes[5] = world.unitTypes[kWing];
    world.unitTypes[5].typeFlags = 1u << 18;  // a tanker
    world.unitTypes[kWing].typeFlags = 1u << 19;
    CUnitList& tanker = AddOfType(world, 0x01800001, 1, 5, c.tankerHex, 1.0f);
    ProductStock(tanker.rec) = 100.0f;
    CUnitList& wing = AddOfType(world, 0x01800002, 1, kWing, Hex(4, 3), 2.0f);
    wing.rec.lastDirection = static_cast<uint8_t>(DirectionOfNeighbour(world.map, Hex(4, 3), Hex(5, 3)));
    RebuildUnitSchedules(world);
    const uint32_t base = Hex(9, 3);
    EXPECT_EQ(SeekCarrierOrTanker(world, wing, base, c.keepBase), c.chosen ? c.tankerHex : base);
    EXPECT_EQ((wing.rec.flags & 0x20000000) != 0, c.chosen);
  }
}

}  // namespace carrier_wave_test
