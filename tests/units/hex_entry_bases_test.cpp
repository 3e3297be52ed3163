// Bases and crowds on the hex a unit enters: a base for its branch on its destination becomes its
// base, and a hex crowded with its owner's units holds a passing unit a while.
#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "world/unit_order_bits.h"

namespace hex_entry_bases_test {

using namespace movement_world;

constexpr uint16_t kDepot = 5;
constexpr uint32_t kAtBase = 0x4;  // order word 12

// The infantry walks from (1, 2) to (3, 2), where a depot stands (a base for ground units): it is
// then at base and takes the hex as its base. A harbour or an air base leaves its base hex alone.
TEST(HexEntryBases, AUnitEnteringItsDestinationWithABaseForItsBranchTakesItAsItsBase) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint32_t flags2;
    bool servesGround;
  };
  for (const Case c : {Case{"a depot", 0, 0x10, true}, Case{"a harbour", 0, 0x10 | 0x8, false},
                       Case{"an air base", 0x100, 0x10, false}, Case{"second flag 0x100", 0, 0x10 | 0x100, true}}) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    world.unitTypes.resize(6);
    world.unitTypes[kDepot].typeFlags = c.flags;
    world.unitTypes[kDepot].typeFlags2 = c.flags2;
    const uint32_t goal = Hex(3, 2);
    CUnitList& depot = AddInfantry(world, 0x01800002, 1, goal);
    depot.rec.typeNumber = kDepot;
    depot.type = &world.unitTypes[kDepot];
    depot.rec.flags |= unit_flags::kStructure;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(1, 2));
    RebuildUnitSchedules(world);
    OrderTo(world, unit, goal);
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 150);
    ASSERT_EQ(unit.Position(), goal);
    EXPECT_NE(unit.rec.confirmedOrders.word[order_word::kMask] & kAtBase, 0u);
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kBaseHex], c.servesGround ? goal : 0u);
  }
}

// Walking east through (3, 2), where six or seven other infantry of its owner stand: with itself more
// than seven, it rests its orders 30 ticks on that hex and arrives later.
TEST(HexEntryBases, AUnitPassingAHexCrowdedWithItsOwnersUnitsWaitsThere) {
  struct Case {
    int others;
    bool waits;
  };
  for (const Case c : {Case{6, false}, Case{7, true}}) {
    SCOPED_TRACE(c.others);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    for (int i = 0; i < c.others; ++i) AddInfantry(world, 0x01800010 + static_cast<uint32_t>(i), 1, Hex(3, 2));
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(1, 2));
    RebuildUnitSchedules(world);
    OrderTo(world, unit, Hex(6, 2));
    ProgramUnitTurns turns;
    uint32_t enteredCrowd = 0;
    uint32_t arrivedAt = 0;
    for (uint32_t tick = 0; tick < 400 && arrivedAt == 0; ++tick) {
      const uint32_t before = unit.Position();
      RunUnitTicks(world, turns, 1);
      if (before != Hex(3, 2) && unit.Position() == Hex(3, 2)) enteredCrowd = tick;
      if (unit.rec.confirmedOrders.word[order_word::kDestination] == 0) arrivedAt = tick;
    }
    ASSERT_EQ(enteredCrowd, 53u);
    EXPECT_EQ(unit.rec.confirmedOrders.word[9], c.waits ? 53u + 30u : 0u);
    EXPECT_EQ(arrivedAt > 201, c.waits) << "arrived at " << arrivedAt;  // 201: the five-hex walk without a wait
  }
}

}  // namespace hex_entry_bases_test
