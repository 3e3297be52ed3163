// The 18-tick activities of a free unit: the relief of a crowded hex (its room, the neighbour a unit
// is sent to, the wait ladder that ends in disbanding) and the idle limits that send a unit home and
// then disband it.
#include "units/crowd_relief.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/free_unit_turn_state.h"
#include "units/long_clock_activities.h"
#include "units/unit_motion_fields.h"
#include "world/region.h"

namespace crowd_relief_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kDay = kTicksPerDay;
constexpr float kFacingDownRight = 2.0944f;  // direction 5
constexpr float kFacingUpLeft = 5.3f;        // direction 0

class CrowdRelief : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    AddAirTypes(world);
    world.gameState.currentTick = 100 * kDay;
  }
  // `count` units of region 1 on `hex`, ids from 0x100 up (chain order); the last one found the hex
  // crowded.
  std::vector<CUnitList*> Crowd(int count, uint32_t hex, bool aircraft = false) {
    std::vector<CUnitList*> units;
    for (int i = 0; i < count; ++i) {
      const uint32_t id = 0x100u + static_cast<uint32_t>(i);
      CUnitList& unit = aircraft ? AddAircraft(world, id, 1, hex, 10.0f, hex) : AddInfantry(world, id, 1, hex);
      unit.rec.stocks[1] = 100.0f;
      unit.rec.orderStamp = world.gameState.currentTick;
      units.push_back(&unit);
    }
    units.back()->rec.flags |= kFoundCrowded;
    return units;
  }
  static bool SentAway(const CUnitList& unit) { return unit.rec.confirmedOrders.word[w::kDestination] != 0; }
  static int SentAway(const std::vector<CUnitList*>& units) {
    int sent = 0;
    for (const CUnitList* unit : units) sent += SentAway(*unit) ? 1 : 0;
    return sent;
  }
  CWorld world;
};

// Seven units of a category have room on a hex; the eighth is one too many, and the first unit in
// the chain is sent on. A base for aircraft gives their category room for seven more. Every unit
// counted loses its crowded mark.
TEST_F(CrowdRelief, AHexHoldsSevenUnitsOfACategoryAndSevenMoreAircraftAtABase) {
  struct Case {
    int units;
    bool aircraft;
    bool base;
    int sent;
  };
  for (const Case& c : {Case{7, false, false, 0}, Case{8, false, false, 1}, Case{9, false, false, 2},
                        Case{14, true, true, 0}, Case{15, true, true, 1}, Case{8, true, false, 1}}) {
    Build(world);
    AddAirTypes(world);
    world.gameState.currentTick = 100 * kDay;
    if (c.base) AddAirBase(world, 0x50, 1, Hex(2, 2));
    const std::vector<CUnitList*> crowd = Crowd(c.units, Hex(2, 2), c.aircraft);
    crowd.front()->rec.flags |= kFoundCrowded;
    SCOPED_TRACE(testing::Message() << c.units << (c.aircraft ? " aircraft" : " ground units")
                                    << (c.base ? " at a base" : ""));
    ASSERT_TRUE(RelieveCrowdedHex(world, *crowd.back()));
    EXPECT_EQ(SentAway(crowd), c.sent);
    if (c.sent > 0) {
      EXPECT_TRUE(SentAway(*crowd.front())) << "chain order";
    }
    for (const CUnitList* unit : crowd) EXPECT_EQ(unit->rec.flags & kFoundCrowded, 0u);
  }
}

// A unit sent on goes to the least crowded neighbour, trying the directions around its facing first;
// it keeps its order stamp and its wait count climbs by one.
TEST_F(CrowdRelief, AUnitGoesToTheLeastCrowdedNeighbourAroundItsFacing) {
  const uint32_t hex = Hex(3, 3);
  AddInfantry(world, 0x10, 1, world.map.Neighbour(hex, 5));  // the faced neighbour holds a unit
  const std::vector<CUnitList*> crowd = Crowd(8, hex);
  CUnitList& first = *crowd.front();
  first.rec.facing = kFacingDownRight;
  first.rec.waitCount = 4;
  const uint32_t stamp = first.rec.orderStamp = 5 * kDay;

  ASSERT_TRUE(RelieveCrowdedHex(world, *crowd.back()));

  EXPECT_EQ(first.rec.confirmedOrders.word[w::kDestination], world.map.Neighbour(hex, 4));
  EXPECT_EQ(first.rec.waitCount, 5);
  EXPECT_EQ(first.rec.orderStamp, stamp);
  EXPECT_EQ(SentAway(crowd), 1);
}

// With no neighbour to go to and the faced one off the map, the unit stays put (never sent to "no
// hex") and its wait still counts.
TEST_F(CrowdRelief, AUnitFacingOffTheMapWithNowhereToGoWaits) {
  const uint32_t hex = Hex(0, 3);
  for (int d = 0; d < 6; ++d) {
    const uint32_t neighbour = world.map.Neighbour(hex, d);
    if (neighbour != 0) world.map.Cell(*world.map.CellIndexOf(neighbour))->owner = 2;
  }
  const std::vector<CUnitList*> crowd = Crowd(8, hex);
  crowd.front()->rec.facing = kFacingUpLeft;

  ASSERT_TRUE(RelieveCrowdedHex(world, *crowd.back()));

  EXPECT_EQ(crowd.front()->rec.confirmedOrders.word[w::kDestination], 0u);
  EXPECT_EQ(crowd.front()->rec.waitCount, 1);
}

// The wait ladder of a unit left without orders on a crowded hex: at its 10th wait its owner takes
// it over (kinds 2), at its 20th it is sent home (kinds 6), past 100 it is disbanded, unless a player
// owns it. In between it is sent on and its wait climbs.
TEST_F(CrowdRelief, TheWaitLadderHandsOverThenSendsHomeThenDisbands) {
  struct Case {
    uint8_t waited;
    int32_t status;
    uint32_t kinds;
    uint8_t waitAfter;
    bool alive;
  };
  const int32_t computer = region_status::kActiveComputer;
  const int32_t human = region_status::kActiveHuman;
  for (const Case& c : {Case{8, computer, 0x40000, 9, true}, Case{9, computer, 0x2, 10, true},
                        Case{19, computer, 0x6, 20, true}, Case{50, computer, 0x40000, 51, true},
                        Case{100, computer, 0, 0, false}, Case{100, human, 0x40000, 101, true}}) {
    Build(world);
    world.gameState.currentTick = 100 * kDay;
    world.PlayerRegion(1)->status = c.status;
    const std::vector<CUnitList*> crowd = Crowd(8, Hex(3, 3));
    CUnitList& first = *crowd.front();
    first.rec.waitCount = c.waited;
    SCOPED_TRACE(testing::Message() << "waited " << int{c.waited} << " status " << c.status);

    ASSERT_TRUE(RelieveCrowdedHex(world, *crowd.back()));

    EXPECT_EQ(first.IsLive(), c.alive);
    if (!c.alive) continue;
    EXPECT_EQ(first.rec.confirmedOrders.word[w::kKinds], c.kinds);
    EXPECT_EQ(first.rec.waitCount, c.waitAfter);
    EXPECT_EQ(SentAway(crowd), c.kinds == 0x40000 ? 1 : 0) << "only one unit is relieved";
  }
}

class IdleUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.gameState.currentTick = kNow;
    world.gameState.batchCounter = 91;
  }
  CUnitList& Idle(uint32_t stamp) {
    CUnitList& unit = AddInfantry(world, 0x200, 1, Hex(3, 3));
    unit.rec.stocks[1] = 100.0f;
    unit.rec.orderStamp = stamp;
    return unit;
  }
  bool Run(CUnitList& unit) {
    FreeTurnState turn{world, unit};
    ReviewStandingValues(turn);
    return RunLongClockActivities(turn);
  }
  static constexpr uint32_t kNow = 400 * kDay;
  CWorld world;
};

// Without an order type a unit is sent home (breaking off, kinds 6) a week after its last order
// change, a day once it was told to replan; not while the game is young, nor in a region that
// gathers its units, nor a based unit other than a ship.
TEST_F(IdleUnits, TheIdleLimitSendsAUnitWithoutAnOrderTypeHome) {
  struct Case {
    uint32_t idle;
    uint32_t moveFlags;
    int branch;
    bool based;
    uint32_t regionFlags;
    uint32_t batches;
    bool sentHome;
  };
  for (const Case& c : {Case{7 * kDay, 0, 0, false, 0, 91, false}, Case{7 * kDay + 1, 0, 0, false, 0, 91, true},
                        Case{kDay + 1, 0x2, 0, false, 0, 91, true}, Case{7 * kDay + 1, 0, 0, false, 0, 90, false},
                        Case{7 * kDay + 1, 0, 0, false, 0x4000, 91, false},
                        Case{7 * kDay + 1, 0, 0, true, 0, 91, false}, Case{7 * kDay + 1, 0, 2, true, 0, 91, true}}) {
    Build(world);
    world.gameState.currentTick = kNow;
    world.gameState.batchCounter = c.batches;
    world.PlayerRegion(1)->regionFlags = c.regionFlags;
    CUnitList& unit = Idle(kNow - c.idle);
    unit.rec.moveFlags = c.moveFlags;
    unit.rec.branch = static_cast<uint8_t>(c.branch);
    if (c.based) unit.rec.flags |= unit_flags::kOnCarrier;
    SCOPED_TRACE(testing::Message() << "idle " << c.idle << " branch " << c.branch << " based " << c.based);
    ASSERT_TRUE(Run(unit));
    EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds] == 0x6, c.sentHome);
    EXPECT_EQ((unit.rec.flags & 0x800001) == 0x800001, c.sentHome);
  }
}

// After 30 days without an order type (80 with one; 40 more where the region gathers its units) a
// unit is sent home once, marked, with a fresh stamp; idle as long again it is disbanded. A player's
// unit, the elimination unit and a based ground unit are never let go.
TEST_F(IdleUnits, LongIdlenessSendsAUnitHomeAndThenDisbandsIt) {
  struct Case {
    uint32_t idle;
    uint32_t orderType;
    uint32_t regionFlags;
    uint32_t moveFlags;
    uint16_t typeNumber;
    int32_t status;
    bool based;
    bool marked;
    bool alive;
  };
  const int32_t ai = region_status::kActiveComputer;
  const uint16_t inf = kInfantry;
  for (const Case& c :
       {Case{30 * kDay, 0, 0, 0, inf, ai, false, false, true}, Case{30 * kDay + 1, 0, 0, 0, inf, ai, false, true, true},
        Case{30 * kDay + 1, 0, 0, 0x8000, inf, ai, false, true, false},
        Case{80 * kDay, 1, 0, 0, inf, ai, false, false, true}, Case{80 * kDay + 1, 1, 0, 0, inf, ai, false, true, true},
        Case{70 * kDay, 0, 0x4000, 0, inf, ai, false, false, true},
        Case{70 * kDay + 1, 0, 0x4000, 0, inf, ai, false, true, true},
        Case{70 * kDay + 1, 0, 0x4000, 0x8000, inf, ai, false, true, false},
        Case{300 * kDay, 0, 0, 0x8000, 6001, ai, false, true, true},
        Case{300 * kDay, 0, 0, 0x8000, inf, region_status::kActiveHuman, false, true, true},
        Case{300 * kDay, 0, 0, 0x8000, inf, ai, true, true, true},
        Case{300 * kDay, 0, 0, 0x400, inf, ai, false, false, true}}) {
    Build(world);
    world.gameState.currentTick = kNow;
    world.gameState.batchCounter = 91;
    world.PlayerRegion(1)->regionFlags = c.regionFlags;
    world.PlayerRegion(1)->status = c.status;
    CUnitList& unit = Idle(kNow - c.idle);
    unit.rec.typeNumber = c.typeNumber;
    unit.rec.moveFlags = c.moveFlags;
    unit.rec.confirmedOrders.word[w::kOrderType] = c.orderType;
    if (c.based) unit.rec.flags |= unit_flags::kOnCarrier;
    SCOPED_TRACE(testing::Message() << "idle " << c.idle / kDay << " days, order type " << c.orderType
                                    << ", region flags " << c.regionFlags << ", move flags " << c.moveFlags);
    EXPECT_EQ(Run(unit), c.alive);
    EXPECT_EQ(unit.IsLive(), c.alive);
    if (!c.alive) continue;
    EXPECT_EQ((unit.rec.moveFlags & 0x8000) != 0, c.marked);
    if (c.marked && c.moveFlags == 0) {
      EXPECT_EQ(unit.rec.orderStamp, kNow) << "a second idle period starts";
    }
  }
}

// A unit out of fuel where it cannot be supplied tells its AI once: a ground unit asks for 12 units of
// kind 3 at its hex, a ship for 6 of kind 6, a unit of another branch nothing; a base-bound unit asks
// nothing and stays untold, and a unit on a hex that supplies it (or with fuel left) says nothing.
TEST_F(IdleUnits, AUnitOutOfFuelWhereItCannotBeSuppliedTellsItsAiOnce) {
  struct Case {
    int branch;
    uint8_t coverage;
    float fuel;
    bool baseBound;
    int kind;  // 0: nothing asked
    int needed;
    bool told;
  };
  for (const Case& c : {Case{0, 1, 0.0f, false, 3, 12, true}, Case{2, 1, 0.0f, false, 6, 6, true},
                        Case{1, 1, 0.0f, false, 0, 0, true}, Case{0, 1, 0.0f, true, 0, 0, false},
                        Case{0, 5, 0.0f, false, 0, 0, false}, Case{0, 1, 1.0f, false, 0, 0, false}}) {
    Build(world);
    world.gameState.currentTick = kNow;
    world.unitTypes[kInfantry].productNeed = 2.0f;
    CUnitList& unit = Idle(kNow);
    unit.rec.branch = static_cast<uint8_t>(c.branch);
    unit.rec.stocks[0] = c.fuel;
    if (c.baseBound) unit.rec.flags |= unit_flags::kBaseBound;
    world.map.CellAt(unit.Position())->coverage = c.coverage;
    SCOPED_TRACE(testing::Message() << "branch " << c.branch << " coverage " << int(c.coverage) << " fuel " << c.fuel);
    for (int turn = 0; turn < 2; ++turn) ASSERT_TRUE(Run(unit));
    int asked = 0;
    AiRequest* taken = world.aiRequests.TakeAll(1);
    for (AiRequest* r = taken; r != nullptr; r = r->next, ++asked) {
      EXPECT_EQ(r->kind, c.kind);
      EXPECT_EQ(r->needed, c.needed);
      EXPECT_EQ(r->hex, unit.Position());
    }
    if (taken != nullptr) world.aiRequests.Recycle(taken);
    EXPECT_EQ(asked, c.kind != 0 ? 1 : 0) << "told once";
    EXPECT_EQ((unit.rec.moveFlags & motion_flags::kStockOutTold) != 0, c.told);
  }
}

}  // namespace crowd_relief_test
