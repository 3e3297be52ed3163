/*
 * Checks what giving a unit another type does to its record, its two order blocks and its place in
 * the schedule lists. The fixture builds a small world with three types and one unit full of
 * leftover values, so whatever SetType fails to reset shows up. The second argument picks the
 * pass: true rebuilds the confirmed orders and files the unit in a schedule list, false fills the
 * working orders and leaves the confirmed block alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "world/world.h"

namespace unit_set_type_test {

constexpr int kTank = 10;    // category 0, type class 8: branch 3
constexpr int kPort = 11;    // structure, category 3: branch 2
constexpr int kCentre = 12;  // centre structure type with a production row

class SetType : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Reset();
    world.AllocateMap(8, 8, 0);
    world.gameState.currentDay = 2461000;
    UnitType& tank = world.unitTypes[kTank];
    tank.classIndex = 8;
    tank.baseValue = 3.5f;
    UnitType& port = world.unitTypes[kPort];
    port.typeFlags = unit_type_flags::kStructure | unit_type_flags::kPooled;
    port.category = 3;
    UnitType& centre = world.unitTypes[kCentre];
    centre.typeFlags = unit_type_flags::kStructure;
    centre.typeFlags2 = 0x1000 | unit_type_flags2::kProducer;
    auto made = std::make_unique<CUnitList>();
    made->rec.id = 0x02800001;
    made->rec.owner = 2;
    unit = world.AddUnit(std::move(made));
    // Everything the type decides is dirty beforehand.
    std::memset(&unit->rec.byte20, 0xAB, 1);
    unit->rec.flags = unit_flags::kDead | 0x20;
    unit->rec.stocks[1] = 9.0f;
    unit->rec.counters[2] = 7;
    unit->rec.carrier = 44;
    unit->rec.serial = 12;
    unit->rec.outstandingChanges = 3;
    unit->rec.workingOrders.word[4] = 99;
    unit->rec.confirmedOrders.word[4] = 99;
    unit->rec.strength = 5.0f;
  }
  CWorld world;
  // Not owned here: the world took the unit over in SetUp, so the pointer is good only while the
  // world keeps it.
  CUnitList* unit = nullptr;
};

TEST_F(SetType, ResetsTheRecordForTheType) {
  unit->SetType(world, true, kTank, 3);
  const UnitRecord& rec = unit->rec;
  EXPECT_EQ(rec.typeNumber, kTank);
  EXPECT_EQ(unit->type, &world.unitTypes[kTank]);
  EXPECT_EQ(rec.byte20, 0);
  EXPECT_EQ(rec.flags, 0u) << "confirmed: not held back; the dead flag is gone with the old type";
  EXPECT_EQ(rec.stocks[1], 0.0f);
  EXPECT_EQ(rec.counters[2], 0);
  EXPECT_EQ(rec.carrier, 0u);
  EXPECT_EQ(rec.serial, 0);
  EXPECT_EQ(rec.word36, 2461000u);
  EXPECT_FLOAT_EQ(rec.qualityFactors[0], 0.7f);
  EXPECT_FLOAT_EQ(rec.qualityFactors[2], 0.7f);
  EXPECT_EQ(rec.typeClass, 8);
  EXPECT_EQ(rec.branch, 3);
  // The last argument of SetType, 3, ends up here and again in order word 15 below.
  EXPECT_EQ(rec.positionByte, 3);
  EXPECT_EQ(rec.strength, 0.0f);
  EXPECT_EQ(rec.fullStrength, 1.0f);
  EXPECT_FLOAT_EQ(unit->RepairCost(), 3.5f);
  EXPECT_EQ(rec.confirmedOrders.word[15], 3u);
  EXPECT_EQ(rec.confirmedOrders.word[0] >> 24, 15u) << "byte 3 of an ordinary unit's block";
  EXPECT_EQ(rec.confirmedOrders.word[4], 0u);
  // The counter was cleared with the record, so the working block follows the confirmed one.
  EXPECT_EQ(0, std::memcmp(&rec.workingOrders, &rec.confirmedOrders, sizeof(UnitOrders)));
  EXPECT_NE(unit->scheduleEntry, nullptr);
  // The middle index is the owner, 2. The last one depends on the type: 4 for this one, 5 for the
  // centre type further down.
  EXPECT_EQ(unit->scheduleEntry, world.schedules.List(0, 2, 4)->Entry(1));
}

TEST_F(SetType, WorkingPassHoldsTheUnitBackAndLeavesTheConfirmedBlock) {
  unit->SetType(world, false, kPort, 6);
  const UnitRecord& rec = unit->rec;
  // The whole word is compared, so the kDead and 0x20 bits left by SetUp must be gone as well as
  // the three new bits set.
  EXPECT_EQ(rec.flags, unit_flags::kHeldBack | unit_flags::kStructure | unit_flags::kCarried);
  EXPECT_EQ(rec.branch, 2) << "category 3 counts as branch 2";
  EXPECT_EQ(rec.workingOrders.word[0] >> 24, 31u) << "byte 3 of a structure's block";
  EXPECT_EQ(rec.confirmedOrders.word[4], 99u);
  EXPECT_EQ(unit->scheduleEntry, nullptr) << "only the confirmed pass moves schedule lists";
  for (uint32_t word : rec.spotted.words) EXPECT_EQ(word, ~0u) << "everyone sees a structure";
}

TEST_F(SetType, CentreTypesGoToTheirOwnListAndBadNumbersEmptyTheUnit) {
  // The unit is put on another list first so that the move can be seen. SetType empties the old
  // entry in place, which is why it can still be read afterwards.
  UnitScheduleEntry* old = world.schedules.List(1, 2, 0)->Add(*unit);
  unit->SetType(world, true, kCentre, 6);
  EXPECT_EQ(old->unit, nullptr) << "the old entry is left";
  EXPECT_EQ(unit->scheduleEntry, world.schedules.List(0, 2, 5)->Entry(1));
  EXPECT_EQ(unit->rec.flags, unit_flags::kStructure | 0x1000u);

  // 60000 fits a 16-bit type number but names no usable type, so the unit falls back to type 0.
  // Its type pointer then leads to entry 0 of the table, not to null, and the unit no longer
  // counts as live.
  unit->SetType(world, true, 60000, 6);
  EXPECT_EQ(unit->rec.typeNumber, 0);
  EXPECT_EQ(unit->type, &world.unitTypes[0]);
  EXPECT_FALSE(unit->IsLive());
}

}  // namespace unit_set_type_test
