// Where an aircraft heads next on the small movement world: its destination when its range reaches
// it, a base on the destination, the base it came from, or the nearest base the search finds.
#include "units/next_step_plan.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "world/hex_map.h"

namespace next_step_plan_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kPlanningBlocked = 0x80000000u;  // move flag

TEST(NextStepPlan, HeadsForTheDestinationWithinRangeElseForABaseOnTheWay) {
  const uint32_t home = Hex(1, 1), at = Hex(3, 3), goal = Hex(8, 3);
  struct Case {
    const char* name;
    int32_t range;
    bool first;
    bool baseAtGoal;
    bool baseAtHome;
    bool blocked;
    uint32_t heading;      // the result
    uint32_t destination;  // word 3 after
    uint32_t base;         // word 4 after
  };
  const Case cases[] = {
      {"within range: straight there", 9, false, false, true, false, goal, goal, home},
      {"out of range: home to its base", 4, false, false, true, false, home, home, home},
      {"out of range, no base: on", 4, false, false, false, false, goal, goal, 0},
      {"an order's planning, a base at the goal", 9, true, true, true, false, goal, goal, goal},
      {"planning blocked on the way", 4, false, false, true, true, at, goal, home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    AddAirTypes(world);
    if (c.baseAtHome) AddAirBase(world, 0x01000001, 1, home);
    if (c.baseAtGoal) AddAirBase(world, 0x01000002, 1, goal);
    CUnitList& plane = AddAircraft(world, 0x01800003, 1, at, 8.0f, c.baseAtHome ? home : 0);
    OrderTo(world, plane, goal);
    plane.rec.rangeEstimate = c.range;
    if (c.blocked) plane.rec.moveFlags |= kPlanningBlocked;
    EXPECT_EQ(PlanNextStep(world, plane, c.first, false, 15), c.heading);
    EXPECT_EQ(plane.rec.confirmedOrders.word[w::kDestination], c.destination);
    EXPECT_EQ(plane.rec.confirmedOrders.word[w::kBaseHex], c.base);
  }
}

}  // namespace next_step_plan_test
