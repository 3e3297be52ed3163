// A unit leaving the game: its stack goes with it, the owner's books, and no handle, chain or schedule
// list keeps it; the record is freed only at the next tick's reclaim point.
#include "units/unit_removal.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "support/recording_unit_turns.h"
#include "units/unit_stack.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace unit_removal_test {

using namespace movement_world;

class UnitRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(world); }

  // `unit` carried by `carrier`, placed at the end of the chain of the carrier's stack.
  void Carry(CUnitList& carrier, CUnitList& unit) {
    world.RemoveUnitFromHex(*world.map.CellIndexOf(unit.Position()), unit);
    unit.rec.carrier = carrier.rec.storedIdentity;
    unit.rec.flags |= unit_flags::kCarried;
    CUnitList* last = &StackTop(world, carrier);
    for (CUnitList* member : StackMembers(world, *last)) last = member;
    last->rec.stackNext = unit.rec.storedIdentity;
  }

  CWorld world;
};

TEST_F(UnitRemovalTest, CarrierGoesWithItsWholeStackAndTheCount) {
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(2, 2));
  CUnitList& inner = AddInfantry(world, 11, 1, Hex(2, 2));
  CUnitList& innerLoad = AddInfantry(world, 12, 1, Hex(2, 2));
  CUnitList& other = AddInfantry(world, 13, 1, Hex(2, 2));
  Carry(carrier, inner);
  Carry(inner, innerLoad);  // carried inside a carried unit
  Carry(carrier, other);
  CUnitList& bystander = AddInfantry(world, 14, 1, Hex(2, 2));
  RebuildUnitSchedules(world);
  CRegion& owner = *world.PlayerRegion(1);

  EXPECT_EQ(RemoveUnitFromGame(world, carrier, true), 4);

  for (CUnitList* unit : {&carrier, &inner, &innerLoad, &other}) {
    EXPECT_FALSE(unit->IsLive()) << unit->rec.id;
    EXPECT_EQ(unit->scheduleEntry, nullptr) << unit->rec.id;
    EXPECT_EQ(unit->rec.strength, 0.0f) << unit->rec.id;
    EXPECT_EQ(world.UnitByIdentity(unit->rec.storedIdentity), nullptr) << unit->rec.id;
    EXPECT_EQ(world.FindUnitById(unit->rec.id), nullptr) << unit->rec.id;
  }
  EXPECT_FALSE(OnHex(world, carrier, Hex(2, 2)));
  EXPECT_TRUE(OnHex(world, bystander, Hex(2, 2)));
  EXPECT_TRUE(bystander.IsLive());
  EXPECT_EQ(owner.unitsRemoved[0], 0.0f) << "quiet: no removal bookkeeping down the stack";
  EXPECT_EQ(owner.manpowerLosses[0], 0.0f);
  // A dead unit counts nothing the second time.
  EXPECT_EQ(RemoveUnitFromGame(world, carrier, false), 0);
}

TEST_F(UnitRemovalTest, ACarriedUnitLeavesItsCarriersChainWithWhatItCarries) {
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(2, 2));
  CUnitList& first = AddInfantry(world, 11, 1, Hex(2, 2));
  CUnitList& firstLoad = AddInfantry(world, 12, 1, Hex(2, 2));
  CUnitList& last = AddInfantry(world, 13, 1, Hex(2, 2));
  Carry(carrier, first);
  Carry(first, firstLoad);
  Carry(carrier, last);

  EXPECT_EQ(RemoveUnitFromGame(world, first, true), 2);

  EXPECT_TRUE(carrier.IsLive());
  EXPECT_TRUE(last.IsLive());
  EXPECT_FALSE(firstLoad.IsLive());
  const std::vector<CUnitList*> stack = StackMembers(world, carrier);
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0], &last);
}

TEST_F(UnitRemovalTest, OwnersBooksForALostUnit) {
  constexpr uint16_t kFacility = 3;
  struct Case {
    const char* name;
    uint16_t type;
    bool quiet;
    float removed, lost, reserveGain;
  };
  for (const Case& c : {Case{"field unit", kInfantry, false, 1.0f, 1000.0f, 0.0f},
                        Case{"facility keeps most of its people", kFacility, false, 1.0f, 100.0f, 900.0f},
                        Case{"quiet", kInfantry, true, 0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.name);
    Build(world);
    world.unitTypes[kInfantry].costWord = 100;
    world.unitTypes[kFacility].costWord = 100;
    world.unitTypes[kFacility].typeFlags = unit_type_flags::kStructure;
    CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));  // strength 10
    unit.rec.typeNumber = c.type;
    unit.type = &world.unitTypes[c.type];
    CRegion& owner = *world.PlayerRegion(1);
    owner.popTotalArmy = 5000.0f;
    owner.popMinReserve = 0.0f;

    EXPECT_EQ(RemoveUnitFromGame(world, unit, c.quiet), 1);

    EXPECT_EQ(owner.unitsRemoved[0], c.removed);
    EXPECT_EQ(owner.manpowerLosses[0], c.lost);
    EXPECT_EQ(owner.popMinReserve, c.reserveGain);
    EXPECT_EQ(owner.popTotalArmy, 5000.0f - c.lost - c.reserveGain);
  }
}

TEST_F(UnitRemovalTest, LosingTheEliminationUnitDefeatsItsOwner) {
  CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));
  unit.rec.typeNumber = kEliminationUnitType;
  RemoveUnitFromGame(world, unit, true);
  EXPECT_FALSE(world.PlayerRegion(1)->IsActive(false));
  EXPECT_TRUE(world.PlayerRegion(2)->IsActive(false));
}

TEST_F(UnitRemovalTest, TheRecordStaysUntilTheReclaimPointAndNoReaderIsInside) {
  CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));
  CUnitList& holder = AddInfantry(world, 11, 1, Hex(3, 2));
  const uint32_t identity = unit.rec.storedIdentity;
  holder.rec.targetUnit = identity;  // a link that outlives the unit
  RebuildUnitSchedules(world);
  const size_t before = world.UnitCount();

  RemoveUnitFromGame(world, unit, false);
  EXPECT_EQ(world.UnitCount(), before) << "still allocated within the tick";
  {
    const CWorld::UnitReadHold frame(world);
    EXPECT_EQ(world.ReclaimDeadUnits(), 0u) << "a frame inside keeps it";
  }
  RecordingUnitTurns turns;
  RunUnitTicks(world, turns, 1);  // the next tick begins with the reclaim point
  EXPECT_EQ(world.UnitCount(), before - 1);

  // A unit made afterwards never answers the dead unit's handle.
  AddInfantry(world, 12, 1, Hex(4, 2));
  EXPECT_EQ(world.UnitByIdentity(holder.rec.targetUnit), nullptr);
  EXPECT_EQ(world.FindUnitById(10), nullptr);
}

// The reclaim looks at the units retired since the last one, not at every unit; a record that came
// in dead (as a game's set-up marks some) is found by the walk after units were added.
TEST_F(UnitRemovalTest, TheReclaimFreesRetiredUnitsAndRecordsThatCameInDead) {
  CUnitList& first = AddInfantry(world, 10, 1, Hex(2, 2));
  AddInfantry(world, 11, 1, Hex(3, 2));
  CUnitList& bornDead = AddInfantry(world, 12, 1, Hex(4, 2));
  world.RemoveUnitFromHex(*world.map.CellIndexOf(Hex(4, 2)), bornDead);
  bornDead.rec.flags |= unit_flags::kDead;
  EXPECT_EQ(world.ReclaimDeadUnits(), 1u) << "the walk after units were added";
  EXPECT_EQ(world.UnitCount(), 2u);

  RemoveUnitFromGame(world, first, false);
  world.RetireUnit(first);  // retired twice: freed once
  EXPECT_EQ(world.ReclaimDeadUnits(), 1u);
  EXPECT_EQ(world.ReclaimDeadUnits(), 0u);
  EXPECT_EQ(world.UnitCount(), 1u);
  EXPECT_EQ(world.FindUnitById(10), nullptr);
}

TEST_F(UnitRemovalTest, ANewerRecordOfTheSameIdAnswersTheLookupOnceTheOldOneIsDead) {
  CUnitList& old = AddInfantry(world, 10, 1, Hex(2, 2));
  EXPECT_EQ(world.FindUnitById(10), &old);  // cached
  CUnitList& newer = AddInfantry(world, 10, 1, Hex(3, 2));
  RemoveUnitFromGame(world, newer, true);
  EXPECT_EQ(world.FindUnitById(10), &old);
  RemoveUnitFromGame(world, old, true);
  EXPECT_EQ(world.FindUnitById(10), nullptr);
}

}  // namespace unit_removal_test
