// An aircraft under way on the small movement world watches its fuel: it turns home to its base
// when what is left no longer carries it out and back, and stops to refuel where it can.
#include "units/unit_fuel_return.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/movement_world.h"
#include "units/free_unit_turn_state.h"
#include "world/hex_map.h"

namespace unit_fuel_return_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kHomeAnnounced = 0x10000;  // move flag
constexpr uint32_t kRefuelStop = 0x4;         // order word 12

void NoSupplyAnywhere(CWorld& world) {
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) world.map.Cell(cell)->coverage = 1;
}

// Out east with 6.5 of 10 in the tank: the ratio falls under 0.6 after a few hexes, but the plane
// flies on while twice the way home is less than its range; at column 10 (8 hexes out, range 16)
// it turns, announces the turn home and lands back on its base.
TEST(UnitFuelReturn, AnAircraftTurnsHomeToItsBaseWhenItsFuelNoLongerCarriesItOutAndBack) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world, 24);
  AddAirTypes(world);
  NoSupplyAnywhere(world);
  const uint32_t home = Hex(2, 2);
  AddAirBase(world, 0x01000001, 1, home);
  CUnitList& plane = AddAircraft(world, 0x01800002, 1, home, 6.5f, home);
  RebuildUnitSchedules(world);
  OrderTo(world, plane, Hex(20, 2));
  ProgramUnitTurns turns;
  int farthest = 0;
  uint32_t turnedAt = 0, homeAt = 0;
  for (uint32_t tick = 0; tick < 1200 && homeAt == 0; ++tick) {
    RunUnitTicks(world, turns, 1);
    farthest = std::max(farthest, HexColumn(plane.Position()));
    if (turnedAt == 0 && plane.rec.confirmedOrders.word[w::kDestination] == home) {
      turnedAt = tick;
      EXPECT_EQ(plane.rec.rangeEstimate, 16);
      EXPECT_LT(plane.rec.stocks[0] / 10.0f, 0.6f);
    }
    if (turnedAt != 0 && plane.Position() == home) homeAt = tick;
  }
  EXPECT_EQ(farthest, 10);
  EXPECT_EQ(turnedAt, 545u);
  EXPECT_EQ(homeAt, 844u);
  EXPECT_NE(plane.rec.moveFlags & kHomeAnnounced, 0u);
  EXPECT_EQ(plane.rec.workingOrders.word[w::kDestination], home) << "the working block follows";
}

struct FuelCase {
  const char* name;
  float fuel;     // of 10
  int32_t range;  // the range estimate
  bool supplied;  // the hex has supply (the refuelling stop applies)
  bool nextIsWater;
  uint32_t destination;  // expected
  bool stops;
};

// Four hexes from its base: with half a tank it flies on at range 9 and turns home at 8; where it
// can be supplied it stops to refuel below half a tank, and at 0.7 only when the next hex offers no
// stop (open water without a facility).
TEST(UnitFuelReturn, TurnsHomeOrStopsToRefuelByItsFuelRatioRangeAndTheNextHex) {
  const uint32_t home = Hex(2, 2), at = Hex(6, 2), goal = Hex(9, 2);
  const FuelCase cases[] = {
      {"half a tank, range 9: on", 5.0f, 9, false, false, goal, false},
      {"half a tank, range 8: home", 5.0f, 8, false, false, home, false},
      {"0.65 of a tank: on", 6.5f, 8, false, false, goal, false},
      {"supplied, 0.4: stops", 4.0f, 8, true, false, goal, true},
      {"supplied, 0.7, land ahead: on", 7.0f, 8, true, false, goal, false},
      {"supplied, 0.7, open water ahead: stops", 7.0f, 8, true, true, goal, true},
  };
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world, 12);
    AddAirTypes(world);
    world.terrainTypes.push_back(TerrainType{});
    world.terrainTypes.back().terrainFlags = 0x1;  // water
    if (!c.supplied) NoSupplyAnywhere(world);
    if (c.nextIsWater) world.map.CellAt(Hex(7, 2))->terrain = 2;
    AddAirBase(world, 0x01000001, 1, home);
    CUnitList& plane = AddAircraft(world, 0x01800002, 1, at, c.fuel, home);
    OrderTo(world, plane, goal);
    plane.rec.rangeEstimate = c.range;
    plane.rec.contactHex = Hex(7, 2);
    FreeTurnState turn{world, plane};
    turn.type = plane.type;
    turn.group = kAircraftGroup;
    turn.mayStay = true;
    turn.supplyLevel = c.supplied ? 2 : 0;
    ReviewFuelOnTheWay(turn);
    EXPECT_EQ(plane.rec.confirmedOrders.word[w::kDestination], c.destination);
    EXPECT_EQ((plane.rec.confirmedOrders.word[w::kMask] & kRefuelStop) != 0, c.stops);
  }
}

}  // namespace unit_fuel_return_test
