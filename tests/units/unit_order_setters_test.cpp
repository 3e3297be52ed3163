// The order setters on two machines: the posting one makes the working call at once and the confirmed
// call at the due tick, its peer only the confirmed call; both end with equal confirmed blocks.
#include "units/unit_order_setters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "units/unit_order_bits.h"
#include "units/unit_type.h"
#include "world/world.h"

namespace {

uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

struct Machine {
  Machine() {
    world.AllocateMap(8, 6, 0);
    world.terrainTypes.assign(1, TerrainType{});
    world.terrainTypes[0].values12[0] = 10;
    for (int number = 1; number <= 2; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
    }
    world.gameState.highestSlot = 2;
    type.speed = 100;
    auto made = std::make_unique<CUnitList>();
    made->rec.id = 0x01800001;
    made->rec.typeNumber = 1;
    made->rec.owner = 1;
    made->rec.strength = 10.0f;
    made->rec.column = 1;
    made->rec.row = 2;
    made->type = &type;
    unit = world.AddUnit(std::move(made));
  }
  CWorld world;
  UnitType type{};
  CUnitList* unit = nullptr;
};

using Setter = std::function<void(CWorld&, CUnitList&, bool)>;

TEST(OrderSetters, ThePostersWorkingBlockHoldsUntilItsLastCommandReturnsAndThePeerCopiesAtOnce) {
  Machine poster, peer;
  const Setter first = [](CWorld& w, CUnitList& u, bool c) { SetOrderTargetHex(w, u, c, Hex(3, 3)); };
  const Setter second = [](CWorld& w, CUnitList& u, bool c) { SetOrderType(w, u, c, 7); };
  // Another machine's command, with nothing outstanding here: both copy the confirmed block at once.
  for (Machine* m : {&poster, &peer}) SetOrderByte3(m->world, *m->unit, true, 9);
  for (Machine* m : {&poster, &peer}) EXPECT_EQ(OrderByte(m->unit->rec.workingOrders, kOrderByte3), 9);

  first(poster.world, *poster.unit, false);
  second(poster.world, *poster.unit, false);
  EXPECT_EQ(poster.unit->rec.outstandingChanges, 2);
  EXPECT_EQ(poster.unit->rec.workingOrders.word[order_word::kTargetHex], Hex(3, 3));
  EXPECT_EQ(poster.unit->rec.confirmedOrders.word[order_word::kTargetHex], 0u);
  EXPECT_EQ(peer.unit->rec.workingOrders.word[order_word::kTargetHex], 0u);

  for (Machine* m : {&poster, &peer}) first(m->world, *m->unit, true);
  EXPECT_EQ(poster.unit->rec.workingOrders.word[order_word::kOrderType], 7u);  // still the local value
  EXPECT_EQ(peer.unit->rec.workingOrders.word[order_word::kTargetHex], Hex(3, 3));
  for (Machine* m : {&poster, &peer}) second(m->world, *m->unit, true);
  EXPECT_EQ(poster.unit->rec.outstandingChanges, 0);
  for (Machine* m : {&poster, &peer}) {
    EXPECT_EQ(std::memcmp(&m->unit->rec.workingOrders, &m->unit->rec.confirmedOrders, sizeof(UnitOrders)), 0);
    EXPECT_EQ(std::memcmp(&m->unit->rec.confirmedOrders, &poster.unit->rec.confirmedOrders, sizeof(UnitOrders)), 0);
  }
}

TEST(OrderSetters, CounterStepsAndClamps) {
  Machine m;
  CancelOrders(m.world, *m.unit, false);
  EXPECT_EQ(m.unit->rec.outstandingChanges, 3);
  CancelOrders(m.world, *m.unit, true);
  EXPECT_EQ(m.unit->rec.outstandingChanges, 0);

  struct ByteCase {
    int start, delta, expected;
  };
  for (const ByteCase c : {ByteCase{250, 10, 255}, ByteCase{5, -10, 0}, ByteCase{5, 10, 15}}) {
    SetOrderByte43Value(m.unit->rec.confirmedOrders, static_cast<uint8_t>(c.start));
    AddOrderByte43(m.world, *m.unit, true, c.delta);
    EXPECT_EQ(OrderByte43(m.unit->rec.confirmedOrders), c.expected);
  }

  struct IntensityCase {
    uint8_t stored;
    uint32_t speedSetting;
    int percent;
    uint8_t expected;
  };
  for (const IntensityCase c : {IntensityCase{0, 0, 0, 100}, IntensityCase{80, 0, 0, 80}, IntensityCase{0, 3, -1, 200},
                                IntensityCase{0, 0, 300, 44}}) {
    SetOrderByteValue(m.unit->rec.confirmedOrders, kOrderByte42, c.stored);
    SetOrderSettingValue(m.unit->rec.confirmedOrders, kSpeedSetting, c.speedSetting);
    SetIntensity(m.world, *m.unit, true, c.percent);
    EXPECT_EQ(OrderByte(m.unit->rec.confirmedOrders, kOrderByte42), c.expected) << c.percent;
  }
  EXPECT_GT(m.unit->rec.tickSpeed, 0.0f);
}

TEST(OrderSetters, AFullOrderTowardAClosedBorderStopsAtTheNearestOpenHexOnTheLineBack) {
  Machine m;
  // Columns 5 and beyond belong to region 2, whose hexes region 1's units may not enter; unowned land
  // is open.
  m.world.PlayerRegion(1)->confirmed.sharingFlags = 0x100;
  for (uint32_t row = 0; row < 6; ++row)
    for (uint32_t column = 5; column < 8; ++column) m.world.map.Cell(row * 8 + column)->owner = 2;
  EXPECT_EQ(PullBackDestination(m.world, *m.unit, Hex(7, 4)), Hex(4, 2));
  EXPECT_EQ(PullBackDestination(m.world, *m.unit, Hex(3, 4)), Hex(3, 4));
  m.world.PlayerRegion(1)->confirmed.sharingFlags = 0x140;  // now open where neither shared nor at war
  EXPECT_EQ(PullBackDestination(m.world, *m.unit, Hex(7, 4)), Hex(7, 4));
}

}  // namespace
