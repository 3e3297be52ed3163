// Arrival at a base: a ship ties up within one hex of the harbour on its base hex, an aircraft lands
// on a supplied base hex where it may stand, and a crowded hex marks the units that arrive there.
#include <gtest/gtest.h>

#include <memory>

#include "support/movement_world.h"
#include "units/unit_motion_fields.h"
#include "world/region.h"

namespace unit_landing_test {

using namespace movement_world;

constexpr uint16_t kShip = 2;
constexpr uint16_t kHarbour = 3;
constexpr uint16_t kAircraft = 4;
constexpr int kSea = 2;
constexpr int kShipGroup = 10;
constexpr int kAirGroup = 12;
constexpr uint32_t kAtBase = 0x4;  // order word 12
constexpr uint32_t kCrowded = 0x10000000;
constexpr uint32_t kNoBaseFound = 0x4000;  // move flag

// The movement world with the rows from 4 down turned into sea, a ship type, a harbour and an
// aircraft type.
void BuildHarbourWorld(CWorld& world) {
  Build(world);
  world.terrainTypes.resize(3);
  world.terrainTypes[kSea].terrainFlags = 0x1;
  world.terrainTypes[kSea].values12[kShipGroup] = 1;
  world.terrainTypes[kPlain].values12[kAirGroup] = 1;
  world.terrainTypes[kSea].values12[kAirGroup] = 1;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (cell / world.map.Width() >= 4) world.map.Cell(cell)->terrain = kSea;
  world.unitTypes.resize(5);
  world.unitTypes[kShip] = world.unitTypes[kInfantry];
  world.unitTypes[kShip].category = 2;
  world.unitTypes[kShip].group = kShipGroup;
  world.unitTypes[kHarbour].typeFlags2 = 0x8;
  world.unitTypes[kAircraft] = world.unitTypes[kInfantry];
  world.unitTypes[kAircraft].category = 1;
  world.unitTypes[kAircraft].group = kAirGroup;
  world.unitTypes[kAircraft].productNeed = 1.0f;  // a tank: a flyer with an empty one cannot stay aloft
}

CUnitList& AddUnitOfType(CWorld& world, uint32_t id, uint16_t type, uint32_t hex, int category, int branch) {
  CUnitList& unit = AddInfantry(world, id, 1, hex);
  unit.rec.typeNumber = type;
  unit.type = &world.unitTypes[type];
  unit.rec.category = static_cast<uint8_t>(category);
  unit.rec.branch = static_cast<uint8_t>(branch);
  return unit;
}

// The ship is based on the harbour at (4, 5) and ordered to a sea hex one or two hexes from it: next
// to the harbour it ties up without moving onto the base hex; two hexes away it does not. Its order is
// done either way.
TEST(UnitLanding, AShipTiesUpOneHexFromItsHarbourButNotTwo) {
  struct Case {
    uint32_t destination;
    bool tiesUp;
  };
  for (const Case c : {Case{Hex(4, 6), true}, Case{Hex(4, 7), false}}) {
    SCOPED_TRACE(c.tiesUp ? "one hex away" : "two hexes away");
    const ScopedMoveOrder orders;
    CWorld world;
    BuildHarbourWorld(world);
    const uint32_t harbourHex = Hex(4, 5);
    CUnitList& harbour = AddUnitOfType(world, 0x01800002, kHarbour, harbourHex, 4, 3);
    harbour.rec.flags |= unit_flags::kStructure;
    CUnitList& ship = AddUnitOfType(world, 0x01800001, kShip, Hex(1, 6), 2, 2);
    ship.rec.confirmedOrders.word[order_word::kBaseHex] = harbourHex;
    RebuildUnitSchedules(world);
    OrderTo(world, ship, c.destination);
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 400);
    ASSERT_EQ(ship.Position(), c.destination);
    EXPECT_EQ((ship.rec.flags & unit_flags::kOnCarrier) != 0, c.tiesUp);
    EXPECT_EQ((ship.rec.confirmedOrders.word[order_word::kMask] & kAtBase) != 0, c.tiesUp);
    EXPECT_EQ(ship.rec.confirmedOrders.word[order_word::kDestination], 0u);
  }
}

// An aircraft ordered to its base hex lands there when the hex is supplied; on a hex without supplies
// it finds no place and is not based: it plans its way on, and with no other base finds none.
TEST(UnitLanding, AnAircraftLandsOnASuppliedBaseHexOnly) {
  for (const uint8_t coverage : {3, 1}) {
    SCOPED_TRACE(static_cast<int>(coverage));
    const ScopedMoveOrder orders;
    CWorld world;
    BuildHarbourWorld(world);
    const uint32_t base = Hex(5, 2);
    world.map.Cell(*world.map.CellIndexOf(base))->coverage = coverage;
    CUnitList& aircraft = AddUnitOfType(world, 0x01800001, kAircraft, Hex(1, 2), 1, 1);
    aircraft.rec.stocks[0] = aircraft.rec.stocks[1] = aircraft.rec.strength;  // tank and supplies full
    aircraft.rec.confirmedOrders.word[order_word::kBaseHex] = base;
    RebuildUnitSchedules(world);
    OrderTo(world, aircraft, base);
    aircraft.rec.confirmedOrders.word[order_word::kBaseHex] = base;
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 400);
    ASSERT_EQ(aircraft.Position(), base);
    const bool lands = coverage > 1;
    EXPECT_EQ((aircraft.rec.flags & unit_flags::kOnCarrier) != 0, lands);
    EXPECT_EQ(aircraft.rec.confirmedOrders.word[order_word::kMask] & order_word12::kSubState,
              lands ? kAtBase : motion_flags::kArrived)
        << "a landing resets the sub-state to at base";
    EXPECT_EQ(aircraft.rec.confirmedOrders.word[order_word::kDestination], 0u);
    EXPECT_EQ((aircraft.rec.moveFlags & kNoBaseFound) != 0, !lands);
  }
}

// Eleven ground units on a hex mark the one that arrives there crowded; ten do not. The mark is
// seen by what it leads to: on the unit's 18-tick clock the crowd is relieved (the mark cleared and
// the units beyond the hex's room of 7 sent to neighbours).
TEST(UnitLanding, ElevenUnitsOfACategoryOnAHexMarkTheArrivingUnitCrowdedTenDoNot) {
  for (const int others : {9, 10}) {
    SCOPED_TRACE(others);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    const uint32_t goal = Hex(3, 2);
    for (int i = 0; i < others; ++i) AddInfantry(world, 0x01800010 + static_cast<uint32_t>(i), 1, goal);
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    RebuildUnitSchedules(world);
    OrderTo(world, unit, goal);
    ProgramUnitTurns turns;
    const auto arrived = [&] {
      return (unit.rec.confirmedOrders.word[order_word::kMask] & motion_flags::kArrived) != 0;
    };
    for (int tick = 0; tick < 150 && !arrived(); ++tick) RunUnitTicks(world, turns, 1);
    ASSERT_EQ(unit.Position(), goal);
    RunUnitTicks(world, turns, 18);
    int sentOn = 0;
    world.ForEachUnitOnHex(*world.map.CellIndexOf(goal), [&](CUnitList& on) {
      const uint32_t to = on.rec.confirmedOrders.word[order_word::kDestination];
      sentOn += to != 0 && to != goal ? 1 : 0;
      return true;
    });
    EXPECT_EQ(sentOn > 0, others + 1 > 10);
    EXPECT_EQ(unit.rec.flags & kCrowded, 0u);
  }
}

}  // namespace unit_landing_test
