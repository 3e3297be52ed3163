// A free unit at the end of its route: one marked to plan on sets out again instead of arriving, and
// a circling aircraft with no base under it turns away and flies on.
#include "units/unit_arrival.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/unit_facing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "world/unit_order_bits.h"

namespace unit_arrival_test {

using namespace movement_world;

constexpr uint32_t kPlanOnArrival = 0x800;  // move flag
constexpr uint32_t kCircling = 0x400;       // unit flag

void Settle(CWorld& world, CUnitList& unit) {
  FreeTurnState turn{world, unit};
  turn.type = unit.type;
  turn.group = unit.type->group;
  SettleArrival(turn);
}

TEST(UnitArrival, AUnitMarkedToPlanOnSetsOutForItsNextStepInsteadOfArriving) {
  for (const bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(3, 3));
    OrderTo(world, unit, Hex(3, 3));
    unit.paths[0].reset();  // the route walked to its end
    if (marked) unit.rec.moveFlags |= kPlanOnArrival;
    Settle(world, unit);
    const UnitOrders& o = unit.rec.confirmedOrders;
    EXPECT_EQ((o.word[order_word::kExtraFlags] & 0x80000000u) != 0, marked);
    EXPECT_EQ((o.word[order_word::kKinds] & 0x6u) == 0x6u, marked);
    EXPECT_EQ(o.word[order_word::kMask] & motion_flags::kArrived, 0u);
    if (!marked) {
      EXPECT_EQ(o.word[order_word::kDestination], 0u) << "an arrival cancels the destination";
    }
  }
}

// An odd id turns a radian clockwise, an even one anticlockwise; the new facing's sector names the
// neighbour it flies to, at intensity 35. A circling aircraft based on a carrier stays.
TEST(UnitArrival, ACirclingAircraftWithoutABaseTurnsAwayAndFliesToTheNeighbourItFaces) {
  struct Case {
    const char* name;
    uint32_t id;
    float facing;
    bool based;
    float newFacing;
    int direction;
  };
  const Case cases[] = {
      {"odd id: 7.0 - 2 pi", 0x01800001, 6.0f, false, 7.0f - kTwoPiF, 2},
      {"even id: 0.5 - 1 + 2 pi", 0x01800002, 0.5f, false, 0.5f - 1.0f + kTwoPiF, 1},
      {"based on a carrier", 0x01800001, 6.0f, true, 6.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    AddAirTypes(world);
    world.unitTypes[kAircraft].group = kCirclingGroup;
    for (TerrainType& terrain : world.terrainTypes) terrain.values12[kCirclingGroup] = 1;
    CUnitList& aircraft = AddAircraft(world, c.id, 1, Hex(3, 3), 10.0f, 0);
    if (c.based) aircraft.rec.flags |= unit_flags::kOnCarrier;
    SetTargetFacing(aircraft.rec, c.facing);
    Settle(world, aircraft);
    EXPECT_NEAR(TargetFacing(aircraft.rec), c.newFacing, 1e-5f);
    const UnitOrders& o = aircraft.rec.confirmedOrders;
    if (c.direction < 0) {
      EXPECT_EQ(aircraft.rec.flags & kCircling, 0u);
      continue;
    }
    ASSERT_EQ(FacingDirection(c.newFacing), c.direction);
    EXPECT_EQ(o.word[order_word::kDestination], world.map.Neighbour(Hex(3, 3), c.direction));
    EXPECT_EQ(OrderByte(o, kOrderByte42), 35);
    EXPECT_NE(aircraft.rec.flags & kCircling, 0u);
  }
}

}  // namespace unit_arrival_test
