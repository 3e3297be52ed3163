// Order-of-battle lines finished into units: counts, strengths and stocks, queued units, structures
// that take their hex, and lines that must make no unit.
#include "units/order_of_battle_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "support/world_units.h"
#include "units/order_of_battle_entry.h"
#include "world/world.h"

namespace order_of_battle_unit_test {

constexpr uint16_t kInfantry = 5;
constexpr uint16_t kFort = 31;

// Each test finishes lines through the real FinishOrderOfBattleUnit and reads the result back from
// the world's unit list and the setup log, so both must start empty.
class OrderOfBattleFixture : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(); }

  // Also called once per case inside a test, because units and log lines of an earlier case would
  // otherwise be counted with the next one's. The types are filled in after Reset, on the world
  // the case will use.
  void Prepare() {
    world.Reset();
    log.lines.clear();
    world.AllocateMap(20, 20, 0);
    world.setupLog = &log;
    UnitType& infantry = world.unitTypes[kInfantry];
    infantry.name = "Infantry";
    infantry.strength = 10;
    infantry.productNeed = 1.0f;     // stock 100 per element
    infantry.supplyCapacity = 2.0f;  // stock 104
    infantry.capacity = 3.0f;        // stock 108
    world.unitTypes[kFort].typeFlags = unit_type_flags::kStructure;
    // The queued type carries the structure flag as well, yet its lines make no unit of their own:
    // they only add to a structure already on the hex.
    world.unitTypes[kQueuedUnitType].typeFlags = unit_type_flags::kStructure;
  }

  // Finishes one line of `type` at (column, row) with `count` copies.
  void Finish(uint16_t type, int16_t column, int16_t row, float count, const char* placeName = "") {
    // The entry owns the new unit through created, while unit is a plain pointer to the same
    // object. The record is filled in before finishing; the tests then look units up in the world
    // instead of keeping this pointer.
    OrderOfBattleEntry entry;
    entry.created = std::make_unique<CUnitList>();
    entry.unit = entry.created.get();
    entry.typeSlotText = placeName;
    UnitRecord& rec = entry.unit->rec;
    rec.id = world.DrawObjectId();
    rec.typeNumber = type;
    rec.column = column;
    rec.row = row;
    rec.copyCount = count;
    rec.positionByte = kHexCentrePosition;
    FinishOrderOfBattleUnit(world, entry);
  }

  std::vector<CUnitList*> Units() { return UnitsOf(world); }

  CWorld world;
  CollectingSetupLog log;
};

TEST_F(OrderOfBattleFixture, TheCountOfALineGivesItsUnitsAndTheirStrengths) {
  struct Case {
    float count;
    std::vector<float> strengths;  // in unit-list order: the line's own unit, then its copies
  };
  // The strengths add up to count times the type's strength of 10: a count of 2.5 gives 25, split
  // as 7.5 + 10 + 7.5, so no unit is left as a small remainder. Zero, negative and not-a-number
  // counts make no unit.
  const Case cases[] = {
      {3.0f, {10, 10, 10}},
      {2.5f, {7.5f, 10, 7.5f}},
      {1.0f, {10}},
      {0.5f, {5}},
      {0.0f, {}},
      {-2.0f, {}},
      {std::numeric_limits<float>::quiet_NaN(), {}},
      {-std::numeric_limits<float>::infinity(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Prepare();
    Finish(kInfantry, 3, 4, c.count);
    const std::vector<CUnitList*> units = Units();
    ASSERT_EQ(units.size(), c.strengths.size());
    for (size_t i = 0; i < units.size(); ++i) {
      const UnitRecord& rec = units[i]->rec;
      EXPECT_FLOAT_EQ(rec.strength, c.strengths[i]);
      EXPECT_FLOAT_EQ(rec.fullStrength, c.strengths[i]);
      // Stocks follow each unit's own strength, not the line's count: a unit of 7.5 gets 7.5, 15
      // and 22.5 from the per-element amounts 1, 2 and 3.
      EXPECT_FLOAT_EQ(rec.stocks[0], c.strengths[i] * 1.0f);
      EXPECT_FLOAT_EQ(rec.stocks[1], c.strengths[i] * 2.0f);
      EXPECT_FLOAT_EQ(rec.stocks[2], c.strengths[i] * 3.0f);
      EXPECT_EQ(rec.copyCount, 0.0f);
      EXPECT_EQ(rec.confirmedOrders.word[4], PackHexPosition(3, 4));
      EXPECT_EQ(units[i]->chainCell, -1);  // units reach their hexes at set-up
    }
    // Every unit has an id of its own.
    for (size_t i = 1; i < units.size(); ++i) EXPECT_NE(units[i]->rec.id, units[i - 1]->rec.id);
    // A line that makes no unit leaves exactly one log line, and a good line leaves none.
    EXPECT_EQ(log.lines.size(), c.strengths.empty() ? 1u : 0u);
  }
}

// 1e30 is finite and positive, so it passes as a count but fits no integer type. The limit has to
// cap it, and the line still yields its units up to that limit along with one log message.
TEST_F(OrderOfBattleFixture, AHugeCountMakesNoMoreUnitsThanTheLimit) {
  Finish(kInfantry, 3, 4, 1e30f);
  EXPECT_EQ(world.UnitCount(), static_cast<size_t>(kMaxUnitsPerOrderOfBattleLine));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("more than 1000 units"), std::string::npos);
}

TEST_F(OrderOfBattleFixture, ADamagedLineStartsBelowFullStrengthAndInRepair) {
  OrderOfBattleEntry entry;
  // Only created is set here; unlike in Finish, entry.unit is left as the entry's constructor made
  // it.
  entry.created = std::make_unique<CUnitList>();
  UnitRecord& rec = entry.created->rec;
  rec.typeNumber = kInfantry;
  rec.copyCount = 1.0f;
  rec.damageFraction = 0.25f;
  rec.outstandingChanges = 1;  // the reserve code
  rec.facing = 1.5f;
  FinishOrderOfBattleUnit(world, entry);
  const std::vector<CUnitList*> units = Units();
  ASSERT_EQ(units.size(), 1u);
  const UnitRecord& unit = units[0]->rec;
  // A damage fraction of 0.25 leaves 10 * (1 - 0.25) = 7.5, while the full strength stays at 10 so
  // that the loss can still be measured.
  EXPECT_FLOAT_EQ(unit.strength, 7.5f);
  EXPECT_FLOAT_EQ(unit.fullStrength, 10.0f);
  EXPECT_EQ(unit.confirmedOrders.word[15], 0x3u);
  EXPECT_EQ(unit.confirmedOrders.word[0] >> 24, 15u);
  // The line's reserve code and damage fraction are input for finishing only; both are zero
  // afterwards, so they cannot be applied a second time.
  EXPECT_EQ(unit.outstandingChanges, 0);
  EXPECT_EQ(unit.damageFraction, 0.0f);
  EXPECT_FLOAT_EQ(unit.facingCopy, 1.5f);
  EXPECT_FLOAT_EQ(unit.qualityFactors[0], 0.7f);
}

TEST_F(OrderOfBattleFixture, AStructureTakesItsHexAndNamesIt) {
  const uint32_t cell = *world.map.CellIndexOf(PackHexPosition(5, 6));
  world.map.Cell(cell)->owner = 7;  // region id 107 in its scenario form
  world.map.Cell(cell)->occupancy = 1;
  // A count of 0 would make no infantry at all. The owner is not given by the line either: it
  // comes from the cell, which is why the cell is set up first.
  Finish(kFort, 5, 6, 0.0f, "Fort Aven");  // a structure needs no count
  const std::vector<CUnitList*> units = Units();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]->rec.owner, 7);
  EXPECT_EQ(units[0]->rec.byte23, 1);
  EXPECT_EQ(units[0]->rec.confirmedOrders.word[0] >> 24, 31u);
  EXPECT_STREQ(world.PlaceName(world.map.Cell(cell)->placeName), "Fort Aven");
}

// The fort is finished first so that the queued lines find it. Each of the two on its hex adds its
// count of 1 to the fort's copyCount, giving 2; the lines without a structure or a position vanish
// without a unit.
TEST_F(OrderOfBattleFixture, AQueuedUnitWaitsInTheCentreStructureOfItsHex) {
  Finish(kFort, 5, 6, 0.0f);
  Finish(kQueuedUnitType, 5, 6, 1.0f);
  Finish(kQueuedUnitType, 5, 6, 1.0f);
  Finish(kQueuedUnitType, 7, 7, 1.0f);  // no structure there
  Finish(kQueuedUnitType, 0, 0, 1.0f);  // no position
  const std::vector<CUnitList*> units = Units();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_FLOAT_EQ(units[0]->rec.copyCount, 2.0f);
}

// Code that walks the unit list before set-up has to expect a null type here; the number 30000
// stays in the record.
TEST_F(OrderOfBattleFixture, ATypeOutsideTheTableIsKeptWithoutATypeForTheSetUpToReport) {
  Finish(30000, 3, 4, 1.0f);
  const std::vector<CUnitList*> units = Units();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]->type, nullptr);
  EXPECT_EQ(units[0]->rec.typeNumber, 30000);
}

}  // namespace order_of_battle_unit_test
