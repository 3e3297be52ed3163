// The halt before the next hex (crowds of one's own units, closed borders, enemies ahead) and the
// 18-tick look at the hex that moves an idle unit on toward enemy ground but never turns a unit off
// the course it was ordered on.
#include "units/hex_contact_check.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "support/sample_war.h"
#include "units/free_unit_turn_state.h"

namespace hex_contact_check_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kHalt = 0x1;
constexpr uint32_t kInAction = 0x8000;
constexpr uint32_t kNoLivingOffLand = 1u << 29;

class HexContact : public ::testing::Test {
 protected:
  void SetUp() override { Build(world); }
  // A ground unit of region 1 at (3, 3) stepping toward (4, 3), halted, `kinds` its order kinds.
  CUnitList& Mover(uint32_t kinds, uint32_t id = 0x10) {
    CUnitList& unit = AddInfantry(world, id, 1, Hex(3, 3));
    unit.rec.contactHex = kNext;
    unit.rec.confirmedOrders.word[w::kKinds] = kinds;
    unit.rec.confirmedOrders.word[w::kMask] = kHalt;
    return unit;
  }
  void Fill(uint32_t hex, int count, int region = 1) {
    for (int i = 0; i < count; ++i) AddInfantry(world, 0x100u + nextId_++, region, hex);
  }
  static bool Halted(const CUnitList& unit) { return (unit.rec.confirmedOrders.word[w::kMask] & kHalt) != 0; }
  static constexpr uint32_t kGo = order_word11::kGoToDestination;
  const uint32_t kNext = Hex(4, 3);
  CWorld world;

 private:
  uint32_t nextId_ = 0;
};

// More than 17 of one's own ground units on the next hex halt a unit (more than 10 while it is in
// action) and mark the next hex crowded; fewer let a supplied unit go on.
TEST_F(HexContact, ACrowdOfOwnUnitsOnTheNextHexHaltsAGroundUnit) {
  struct Case {
    int crowd;
    uint32_t kinds;
    bool halts;
  };
  for (const Case& c :
       {Case{17, kGo, false}, Case{18, kGo, true}, Case{10, kGo | kInAction, false}, Case{11, kGo | kInAction, true}}) {
    Build(world);
    Fill(kNext, c.crowd);
    CUnitList& unit = Mover(c.kinds);
    CheckHexContact(world, unit);
    EXPECT_EQ(Halted(unit), c.halts) << c.crowd << " on the next hex, kinds " << c.kinds;
    EXPECT_EQ((unit.rec.moveFlags & 0x20) != 0, c.halts);
  }
}

// A unit that cannot live off the land halts before a foreign hex its owner may not enter, unless it
// was turned back; its own ground lets it on. Without a move order, or on its next hex, word 12 is
// left as it is (bit 0 there marks an arrived unit).
TEST_F(HexContact, AUnitHaltsAtAClosedBorderUnlessTurnedBack) {
  struct Case {
    int nextOwner;
    uint32_t kinds;
    uint32_t flags;
    bool atNext;
    bool halts;
  };
  for (const Case& c : {Case{2, kGo, 0, false, true}, Case{2, kGo, 0x400000, false, false},
                        Case{1, kGo, 0, false, false}, Case{2, 0, 0, false, true}, Case{2, kGo, 0, true, true}}) {
    Build(world);
    world.unitTypes[kInfantry].typeFlags = kNoLivingOffLand;
    world.map.Cell(*world.map.CellIndexOf(kNext))->owner = static_cast<uint8_t>(c.nextOwner);
    CUnitList& unit = Mover(c.kinds);
    unit.rec.flags |= c.flags;
    if (c.atNext) unit.rec.contactHex = unit.Position();
    CheckHexContact(world, unit);
    EXPECT_EQ(Halted(unit), c.halts) << "next hex of region " << c.nextOwner << ", flags " << c.flags;
  }
}

// Enemies around the next hex halt the unit when they stand around its own hex as well.
TEST_F(HexContact, EnemiesAheadHaltAUnitOnlyWhenTheyAreAroundItToo) {
  world.unitTypes[kInfantry].typeFlags = kNoLivingOffLand;
  sample_war::SetAtWar(world, 1, 2);
  Fill(Hex(5, 3), 1, 2);  // beside the next hex, two hexes from the unit
  CUnitList& far = Mover(kGo);
  far.rec.confirmedOrders.word[w::kMask] = 0;
  CheckHexContact(world, far);
  EXPECT_FALSE(Halted(far));
  Fill(Hex(3, 2), 1, 2);  // and now beside the unit too
  CheckHexContact(world, far);
  EXPECT_TRUE(Halted(far));
}

class AtHex : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    sample_war::SetAtWar(world, 1, 2);
    UnitType& type = world.unitTypes[kInfantry];
    type.productNeed = 1.0f;
    // Region 2 holds column 6 at war with region 1.
    for (int row = 0; row < 8; ++row) world.map.Cell(*world.map.CellIndexOf(Hex(6, row)))->owner = 2;
  }
  CUnitList& Fuelled(uint32_t id, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, id, 1, hex);
    unit.rec.stocks[0] = 100.0f;
    unit.rec.stocks[1] = 100.0f;
    return unit;
  }
  void Look(CUnitList& unit) {
    FreeTurnState turn{world, unit};
    turn.group = unit.type->group;
    UpdateAtHex(turn);
  }
  CWorld world;
};

// An idle unit fit to go on moves on to an enemy-held neighbour, its idle time still counting; one
// without fuel, disordered or without enemy ground beside it stays.
TEST_F(AtHex, AnIdleUnitMovesOnToEnemyGroundBesideIt) {
  struct Case {
    uint32_t hex;
    float fuel;
    float disorder;
    bool moves;
  };
  uint32_t id = 0x10;
  for (const Case& c : {Case{Hex(5, 3), 100.0f, 0.0f, true}, Case{Hex(2, 3), 100.0f, 0.0f, false},
                        Case{Hex(5, 4), 0.2f, 0.0f, false}, Case{Hex(5, 5), 100.0f, 0.5f, false}}) {
    CUnitList& unit = Fuelled(id++, c.hex);
    unit.rec.stocks[0] = c.fuel * unit.rec.strength;
    unit.rec.float152 = c.disorder;
    unit.rec.orderStamp = 7;
    Look(unit);
    EXPECT_EQ(unit.rec.orderStamp, 7u) << "moving on is no new order";
    const uint32_t to = unit.rec.confirmedOrders.word[w::kDestination];
    EXPECT_EQ(to != 0, c.moves) << "fuel " << c.fuel << " disorder " << c.disorder;
    if (c.moves) {
      EXPECT_EQ(HexColumn(to), 6);
    }
    // Moving on to enemy ground, it asks its AI for 24 units of kind 2 there.
    AiRequest* asked = world.aiRequests.TakeAll(1);
    ASSERT_EQ(asked != nullptr, c.moves);
    if (asked == nullptr) continue;
    EXPECT_EQ(asked->next, nullptr);
    EXPECT_EQ(asked->kind, 2);
    EXPECT_EQ(asked->needed, 24);
    EXPECT_EQ(asked->hex, to);
    world.aiRequests.Recycle(asked);
  }
}

// A unit ordered along the enemy border keeps its course through every 18-tick look and arrives; a
// unit breaking off is not turned aside either.
TEST_F(AtHex, AUnitUnderOrdersOrBreakingOffIsNeverTurnedAside) {
  ScopedMoveOrder order;
  CUnitList& unit = Fuelled(0x10, Hex(5, 0));
  OrderTo(world, unit, Hex(5, 7));
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;
  for (uint32_t tick = 0; tick < 3 * kTicksPerDay && unit.Position() != Hex(5, 7); ++tick) {
    RunUnitTicks(world, turns, 1);
    ASSERT_NE(HexColumn(unit.Position()), 6) << "turned aside at tick " << tick;
  }
  EXPECT_EQ(unit.Position(), Hex(5, 7));
  CUnitList& homeBound = Fuelled(0x11, Hex(5, 2));
  homeBound.rec.flags |= 0x800001;
  Look(homeBound);
  EXPECT_EQ(homeBound.rec.confirmedOrders.word[w::kDestination], 0u);
}

}  // namespace hex_contact_check_test
