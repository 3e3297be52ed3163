// A unit changing hands: the capture's cost by how the two owners stood, a carrier's stack going with
// it whole (a member not aboard leaving its hex), a reserve entry staying in the reserve, and the
// units that cannot change hands.
#include "units/unit_change_owner.h"

#include <gtest/gtest.h>

#include <tuple>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "units/unit_removal.h"
#include "units/unit_stack.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace unit_change_owner_test {

using namespace movement_world;

constexpr uint16_t kGroundBase = 3;  // reuses the fourth type slot
constexpr int kCaptor = 2;

class UnitChangeOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    UnitType& base = world.unitTypes[kGroundBase];
    base = UnitType{};
    base.typeFlags = unit_type_flags::kStructure;
    base.typeFlags2 = 0x10;  // a base, serving ground units
    base.byte13 = 4;
  }

  // The captor's base on its own ground.
  void AddCaptorBase(uint32_t hex) {
    world.map.CellAt(hex)->owner = kCaptor;
    CUnitList& base = AddInfantry(world, 90, kCaptor, hex);
    base.rec.typeNumber = kGroundBase;
    base.type = &world.unitTypes[kGroundBase];
    base.rec.flags |= unit_flags::kStructure;
    base.rec.positionByte = kHexCentrePosition;
  }

  CWorld world;
};

TEST_F(UnitChangeOwner, TheCaptureCostsQualityByHowTheOwnersStood) {
  enum Relation { kWar, kAlly, kNeither };
  // (relation of the old owner to the captor, qualities kept, readiness and morale after)
  const std::tuple<Relation, bool, float, float> cases[] = {
      {kWar, false, 0.1f, 0.45f},
      {kAlly, false, 0.72f, 0.81f},
      {kNeither, false, 0.48f, 0.45f},
      {kWar, true, 0.8f, 0.9f},
  };
  for (const auto& [relation, keep, readiness, morale] : cases) {
    SetUp();
    AddCaptorBase(Hex(8, 6));
    CRegion& old = *world.PlayerRegion(1);
    if (relation == kWar) old.confirmed.warSet.Add(kCaptor);
    if (relation == kAlly) old.confirmed.alliedSet.Add(kCaptor);
    world.PlayerRegion(kCaptor)->confirmed.defaultOrderMode = 0x5;
    CUnitList& unit = AddFightingInfantry(world, 10, 1, Hex(2, 2), 10.0f);
    UnitRecord& rec = unit.rec;
    QualityA(rec) = 0.8f;
    QualityB(rec) = 2.0f;
    QualityC(rec) = 0.9f;
    QualityEField(rec) = 1.5f;
    KillCount(rec) = 3;
    rec.confirmedOrders.word[order_word::kOrderType] = 1;
    old.unitCountersA[0] = 1;
    RebuildUnitSchedules(world);

    ChangeOwner(world, unit, kCaptor, keep);

    SCOPED_TRACE(testing::Message() << "relation " << relation << " keep " << keep);
    EXPECT_EQ(rec.owner, kCaptor);
    EXPECT_FLOAT_EQ(QualityA(rec), readiness);
    EXPECT_FLOAT_EQ(QualityC(rec), morale);
    EXPECT_EQ(QualityB(rec), keep ? 2.0f : 0.0f);
    EXPECT_EQ(QualityEField(rec), keep ? 1.5f : 0.0f);
    EXPECT_EQ(KillCount(rec), keep ? 3u : 0u);
    // Its orders ended, it took its new owner's stance and went to its base, filed among its units.
    EXPECT_EQ(rec.confirmedOrders.word[order_word::kOrderType], 0u);
    EXPECT_EQ(rec.confirmedOrders.word[order_word::kWord13], 0x80000005u);
    EXPECT_EQ(unit.Position(), Hex(8, 6));
    EXPECT_TRUE(OnHex(world, unit, Hex(8, 6)));
    EXPECT_FALSE(OnHex(world, unit, Hex(2, 2)));
    ASSERT_NE(unit.scheduleEntry, nullptr);
    EXPECT_EQ(unit.scheduleEntry->list, world.schedules.List(kFieldTable, kCaptor, 0));
    EXPECT_EQ(old.unitCountersA[0], 0);
    EXPECT_EQ(world.PlayerRegion(kCaptor)->unitCountersA[0], 1);
  }
}

TEST_F(UnitChangeOwner, ACarrierChangesHandsWithItsWholeStack) {
  AddCaptorBase(Hex(8, 6));
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(2, 2));
  CUnitList& carried = AddInfantry(world, 11, 1, Hex(2, 2));
  CUnitList& attached = AddInfantry(world, 12, 1, Hex(2, 2));
  AddToStack(world, carrier, carried, false);
  AddToStack(world, carrier, attached, true);
  RebuildUnitSchedules(world);

  ChangeOwner(world, carrier, kCaptor, false);

  EXPECT_EQ(StackMembers(world, carrier), (std::vector<CUnitList*>{&carried, &attached}));
  for (CUnitList* unit : {&carrier, &carried, &attached}) {
    SCOPED_TRACE(unit->rec.id);
    EXPECT_TRUE(unit->IsLive());
    EXPECT_EQ(unit->rec.owner, kCaptor);
    EXPECT_EQ(unit->Position(), Hex(8, 6));
    EXPECT_FLOAT_EQ(QualityA(unit->rec), 0.6f);
    ASSERT_NE(unit->scheduleEntry, nullptr);
    EXPECT_EQ(unit->scheduleEntry->list, world.schedules.List(kFieldTable, kCaptor, 0));
  }
  EXPECT_TRUE(OnHex(world, carrier, Hex(8, 6)));
  EXPECT_FALSE(OnHex(world, carried, Hex(8, 6))) << "aboard, not on the hex";
  EXPECT_EQ(carried.rec.carrier, carrier.rec.storedIdentity);
}

// A chain that names a unit not aboard (its carrier word 0, standing in its hex's chain): the unit
// goes with the stack, out of the chain of the hex it left and into the base's.
TEST_F(UnitChangeOwner, AStackMemberNotAboardLeavesTheChainOfItsHex) {
  AddCaptorBase(Hex(8, 6));
  CUnitList& top = AddInfantry(world, 10, 1, Hex(2, 2));
  CUnitList& member = AddInfantry(world, 11, 1, Hex(3, 2));
  top.rec.stackNext = member.rec.storedIdentity;
  RebuildUnitSchedules(world);

  ChangeOwner(world, top, kCaptor, false);

  EXPECT_EQ(member.Position(), Hex(8, 6));
  EXPECT_TRUE(OnHex(world, member, Hex(8, 6)));
  EXPECT_FALSE(OnHex(world, member, Hex(3, 2)));
}

TEST_F(UnitChangeOwner, AReserveEntryStaysInTheReserveOfItsNewOwner) {
  CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));
  world.RemoveUnitFromHex(*world.map.CellIndexOf(Hex(2, 2)), unit);
  for (UnitOrders* orders : {&unit.rec.confirmedOrders, &unit.rec.workingOrders})
    orders->word[order_word::kDeployment] = order_word15::kReserve;
  unit.rec.stocks[0] = 4.0f;  // the stock a region takes in from a unit handed to it
  world.PlayerRegion(1)->mapReserveCount = 1;
  RebuildUnitSchedules(world);

  ChangeOwner(world, unit, kCaptor, false);  // no base needed, and no capture

  EXPECT_EQ(unit.rec.owner, kCaptor);
  EXPECT_TRUE(InReserve(unit.rec));
  EXPECT_FLOAT_EQ(QualityA(unit.rec), 1.0f);
  EXPECT_EQ(unit.scheduleEntry->list, world.schedules.List(kUndeployedTable, kCaptor, 0));
  EXPECT_EQ(world.PlayerRegion(1)->mapReserveCount, 0);
  EXPECT_EQ(world.PlayerRegion(kCaptor)->mapReserveCount, 1);
  EXPECT_FLOAT_EQ(world.PlayerRegion(kCaptor)->productRows[0].word[product_row::kStock], 4.0f);
  EXPECT_EQ(unit.rec.stocks[0], 0.0f);
}

TEST_F(UnitChangeOwner, AUnitWithoutABaseOfItsNewOwnerOrThatCannotChangeHandsIsRemovedQuietly) {
  world.unitTypes.resize(kEliminationUnitType + 1);
  CUnitList& homeless = AddInfantry(world, 10, 1, Hex(2, 2));  // the captor has no base
  CUnitList& leader = AddInfantry(world, 11, 1, Hex(3, 2));
  leader.rec.typeNumber = kEliminationUnitType;
  leader.type = &world.unitTypes[kEliminationUnitType];
  CUnitList& bound = AddInfantry(world, 12, 1, Hex(4, 2));
  bound.rec.flags |= unit_flags::kBaseBound;
  RebuildUnitSchedules(world);

  for (CUnitList* unit : {&homeless, &leader, &bound}) {
    ChangeOwner(world, *unit, kCaptor, false);
    EXPECT_FALSE(unit->IsLive()) << unit->rec.id;
    EXPECT_EQ(unit->scheduleEntry, nullptr) << unit->rec.id;
  }
  EXPECT_EQ(world.PlayerRegion(1)->unitsRemoved[0], 0.0f) << "quietly";
}

}  // namespace unit_change_owner_test
