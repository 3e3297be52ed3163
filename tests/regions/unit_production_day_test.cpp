// A region's building day: a unit bought at a base is built over days at the day's rate, paying its
// products and money each day, and finished into the reserve; without a base, without room at it,
// without the money or on another region's ground it makes no progress; a finished unit ordered to
// repeat is bought again.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "regions/event_table.h"
#include "regions/military_day.h"
#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_cheat_switch.h"
#include "units/deploy_from_reserve.h"
#include "units/unit_build_needs.h"
#include "units/unit_combat_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_withdraw.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace unit_production_day_test {

using namespace movement_world;

constexpr uint16_t kDepot = 4;
constexpr int kUnderConstructionTable = kPendingTable;
constexpr uint32_t kHoldsPlace = 1u << 31;
constexpr uint32_t kWaitsForPlace = 1u << 30;
constexpr uint32_t kRepeat = 1u << 27;
constexpr uint32_t kBuilding = order_word15::kReserve | order_word15::kUnderRepair;
constexpr float kStrength = 10.0f;
constexpr int kEventNoMoney = 304, kEventFinished = 460, kEventDeployed = 461, kEventNotDeployed = 462;
// Base value 400 at strength 10: 2 days of work, a remainder of 3 to start with; each day costs a
// third of the unit's value and of its first stock.
constexpr float kDayMoney = (400.0f * kStrength + 0.09f) / 3.0f;
constexpr float kDayProduct = (1.0f * kStrength + 0.09f) / 3.0f;

class UnitProductionDay : public ::testing::Test {
 protected:
  void SetUp() override {
    world.net = &stage;
    world.SetPort(&shell);
    Build(world);
    for (const int id : {kEventNoMoney, kEventFinished, kEventDeployed, kEventNotDeployed}) Define(id);
    world.unitTypes.resize(kDepot + 1);
    UnitType& depot = world.unitTypes[kDepot];
    depot.typeFlags = unit_type_flags::kStructure;
    depot.typeFlags2 = 0x10;  // a base
    depot.byte13 = 1;         // room for one unit
    world.unitTypes[kInfantry].baseValue = 400.0f;
    world.economy->battStrDefault[0] = kStrength;
    CRegion& region = Region();
    region.treasury = 100000.0f;
    region.productRows[0].word[product_row::kStock] = 100.0f;
    AddDepot(90, 1, Hex(2, 2));
  }
  CRegion& Region(int number = 1) { return *world.PlayerRegion(number); }
  // A news event every region hears of.
  void Define(int id) {
    auto& def = world.eventDefinitions[static_cast<size_t>(id)];
    def = std::make_unique<EventDefinition>();
    def->id = static_cast<uint16_t>(id);
    def->level = 1;
    def->importance = 100;
    def->deliveryFlags = event_delivery::kFirstKind;
    def->newsSwitch = 1;
    def->texts[2] = "event";
  }
  // The news items of event `id` the region holds, with the unit each names.
  std::vector<uint32_t> News(int id, int region = 1) {
    std::vector<uint32_t> units;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      if (item.rec.eventId == static_cast<uint32_t>(id)) units.push_back(item.rec.parameters[0]);
      return true;
    });
    return units;
  }
  // A placed depot at the centre of `hex`: an air base's record of the ground base type.
  CUnitList& AddDepot(uint32_t id, int region, uint32_t hex) {
    CUnitList& depot = AddAirBase(world, id, region, hex);
    depot.rec.typeNumber = kDepot;
    depot.type = &world.unitTypes[kDepot];
    return depot;
  }
  // A unit bought by the region at `hex` (command 272's confirmed pass), `flags` its creation flags.
  CUnitList& Buy(uint32_t id, uint32_t hex, uint32_t flags = 0, int region = 1) {
    Region(region).CreateUnit(world, true, id, kInfantry, kStrength, hex, flags);
    CUnitList* unit = world.FindUnitById(id);
    EXPECT_NE(unit, nullptr);
    return *unit;
  }
  uint8_t DepotCounter(uint32_t hex) { return static_cast<uint8_t>(world.AddHexUnitCounter(Cell(hex), 0, 0)); }
  uint32_t Cell(uint32_t hex) { return *world.map.CellIndexOf(hex); }
  NetworkRole stage;
  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(UnitProductionDay, AUnitBoughtAtABaseIsBuiltOverDaysAndFinishedIntoTheReserve) {
  CUnitList& unit = Buy(7, Hex(2, 2));
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDeployment], kBuilding);
  EXPECT_EQ(unit.scheduleEntry->list, world.schedules.List(kUnderConstructionTable, 1, 0));
  EXPECT_FALSE(OnHex(world, unit, Hex(2, 2))) << "not on the map while it is built";
  EXPECT_FLOAT_EQ(unit.RepairCost(), 3.0f);

  CRegion& region = Region();
  const float remainders[] = {2.0f, 1.0f};
  for (int day = 0; day < 2; ++day) {
    RunMilitaryDay(world);
    EXPECT_FLOAT_EQ(unit.RepairCost(), remainders[day]);
    EXPECT_NE(unit.rec.confirmedOrders.word[order_word::kMask] & kHoldsPlace, 0u);
    EXPECT_EQ(unit.rec.workingOrders.word[order_word::kMask], unit.rec.confirmedOrders.word[order_word::kMask]);
    EXPECT_EQ(DepotCounter(Hex(2, 2)), 1) << "its place at the depot";
    EXPECT_EQ(region.mapReserveCount, 1);
  }
  EXPECT_NEAR(region.treasury, 100000.0f - 2.0f * kDayMoney, 0.05f);
  EXPECT_NEAR(region.productRows[0].word[product_row::kStock], 100.0f - 2.0f * kDayProduct, 1e-3f);
  EXPECT_NEAR(region.productRows[0].word[product_row::kUsedToday], 2.0f * kDayProduct, 1e-3f);
  EXPECT_NEAR(region.productionSpent, 2.0f * kDayMoney, 0.05f);
  EXPECT_NEAR(region.branchProductionSpending[0], 2.0f * kDayMoney, 0.05f);

  region.alertLevel = 1.0f;
  region.militaryMorale = 0.5f;
  region.milApproval = 0.6f;
  RunMilitaryDay(world);  // the remainder was down to 1: the day's work finishes it
  EXPECT_EQ(unit.RepairCost(), 0.0f);
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDeployment], order_word15::kReserve);
  EXPECT_EQ(unit.rec.workingOrders.word[order_word::kDeployment], order_word15::kReserve);
  EXPECT_EQ(unit.scheduleEntry->list, world.schedules.List(kUndeployedTable, 1, 0));
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kMask] & kHoldsPlace, 0u);
  EXPECT_EQ(DepotCounter(Hex(2, 2)), 0) << "the depot's place is free again";
  EXPECT_EQ(region.mapReserveCount, 0);
  EXPECT_NEAR(region.treasury, 100000.0f - 3.0f * kDayMoney, 0.05f);
  EXPECT_EQ(News(kEventFinished), std::vector<uint32_t>{7});
  // Readiness from the alert level and morale, morale from the second rating (0.048 without forces
  // or inputs) and the approval.
  EXPECT_FLOAT_EQ(QualityA(unit.rec), (1.0f * 6.0f + 0.5f * 34.0f) * 0.025f);
  EXPECT_NEAR(QualityC(unit.rec), (0.048f * 5.0f + 0.6f * 25.0f) / 30.0f, 1e-6f);
  EXPECT_GT(unit.rec.attack, 0.0f);
  const UnitType& type = world.unitTypes[kInfantry];
  EXPECT_EQ(type.setupCounters[type_count::kAvailable], 0);
  EXPECT_EQ(type.setupCounters[type_count::kFinished], 1);

  RunMilitaryDay(world);
  EXPECT_NEAR(region.treasury, 100000.0f - 3.0f * kDayMoney, 0.05f) << "a finished unit costs nothing more";
}

TEST_F(UnitProductionDay, UnitsThatMakeNoProgress) {
  const struct Case {
    const char* what;
    uint32_t hex;
    bool noMoney;
    bool waits;
    int groundOwner;
    float unmet;
  } cases[] = {
      {"no base on its hex", Hex(5, 5), false, false, 1, 0.0f},
      {"the money short", Hex(2, 2), true, false, 1, kDayMoney},
      {"told to take no place", Hex(2, 2), false, true, 1, 0.0f},
      {"the base on another region's ground", Hex(2, 2), false, false, 2, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    CRegion& region = Region();
    if (c.noMoney) region.treasury = 100.0f;
    world.map.Cell(Cell(c.hex))->owner = static_cast<uint8_t>(c.groundOwner);
    CUnitList& unit = Buy(7, c.hex);
    if (c.waits) SetOrderBits(unit.rec.confirmedOrders, order_word::kMask, kWaitsForPlace);
    const float stock = region.productRows[0].word[product_row::kStock];
    const float unitStock = unit.rec.stocks[0];
    RunMilitaryDay(world);
    EXPECT_FLOAT_EQ(unit.RepairCost(), 3.0f) << c.what;
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDeployment], kBuilding) << c.what;
    EXPECT_NEAR(region.unmetProduction, c.unmet, 0.05f) << c.what;
    EXPECT_EQ(region.productionSpent, 0.0f) << c.what;
    const bool based = c.hex == Hex(2, 2) && c.groundOwner == 1;
    if (based) {
      EXPECT_EQ(region.productRows[0].word[product_row::kStock], stock) << c.what;
    } else {
      EXPECT_EQ(unit.rec.stocks[0], 0.0f) << c.what << ": its stocks go back to the region";
      EXPECT_EQ(region.productRows[0].word[product_row::kStock], stock + unitStock) << c.what;
    }
    if (c.noMoney) {
      EXPECT_NEAR(region.productRows[0].word[product_row::kNeededToday], kDayProduct, 1e-3f)
          << "what it would have used is still demanded";
    }
  }
}

TEST_F(UnitProductionDay, AUnitWithoutRoomAtItsBaseWaitsForTheFirstToFinish) {
  CUnitList& first = Buy(7, Hex(2, 2));
  CUnitList& second = Buy(8, Hex(2, 2));
  for (int day = 0; day < 2; ++day) {
    RunMilitaryDay(world);
    EXPECT_FLOAT_EQ(second.RepairCost(), 3.0f) << "day " << day;
    EXPECT_EQ(second.rec.confirmedOrders.word[order_word::kMask] & kHoldsPlace, 0u);
  }
  RunMilitaryDay(world);
  EXPECT_EQ(first.RepairCost(), 0.0f);
  EXPECT_FLOAT_EQ(second.RepairCost(), 2.0f) << "the place the first left is taken the same day";
  EXPECT_EQ(DepotCounter(Hex(2, 2)), 1);
}

// The base's places are its units under construction's: a unit withdrawn into the reserve there, or
// deployed from it, leaves them as they are, and an order that cancels a building unit's place
// frees it. Counted, the withdrawn units filled the base for good and its units under construction
// never finished.
TEST_F(UnitProductionDay, OnlyUnitsUnderConstructionHoldTheBasesPlaces) {
  CUnitList& walker = AddInfantry(world, 20, 1, Hex(2, 2));
  ASSERT_TRUE(Withdraw(world, walker));
  EXPECT_EQ(DepotCounter(Hex(2, 2)), 0) << "a withdrawn unit takes no place";
  CUnitList& unit = Buy(7, Hex(2, 2));
  RunMilitaryDay(world);
  EXPECT_NE(unit.rec.confirmedOrders.word[order_word::kMask] & kHoldsPlace, 0u);
  EXPECT_EQ(DepotCounter(Hex(2, 2)), 1);
  Region().treasury += 1000.0f;
  DeployFromReserve(world, walker, false);
  DeployFromReserve(world, walker, true);
  ASSERT_TRUE(OnHex(world, walker, Hex(2, 2)));
  EXPECT_EQ(DepotCounter(Hex(2, 2)), 1) << "a deployed unit frees no place it did not hold";
  EXPECT_EQ(Region().mapReserveCount, 1);

  IssueMoveOrder(world, unit, true, 1, nullptr, 0, 0, Hex(3, 3));
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kMask] & kHoldsPlace, 0u);
  EXPECT_EQ(DepotCounter(Hex(2, 2)), 0) << "the cancelled place is free again";
  EXPECT_EQ(Region().mapReserveCount, 0);
  for (int day = 0; day < 3; ++day) RunMilitaryDay(world);
  EXPECT_EQ(unit.RepairCost(), 0.0f) << "it took its place again and was finished";
}

TEST_F(UnitProductionDay, AFinishedUnitOrderedToRepeatIsBoughtAgainAtItsHex) {
  world.commandQueue.Clear();
  CUnitList& unit = Buy(7, Hex(2, 2), 0x2);  // flag 2: repeat
  SetOrderBits(unit.rec.confirmedOrders, order_word::kWord13, 0x2000);
  ASSERT_NE(unit.rec.confirmedOrders.word[order_word::kMask] & kRepeat, 0u);
  for (int day = 0; day < 3; ++day) RunMilitaryDay(world);
  ASSERT_EQ(unit.RepairCost(), 0.0f);
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kMask] & kRepeat, 0u);
  ASSERT_EQ(world.commandQueue.Count(), 1);
  const GameCommandRecord& posted = static_cast<const CGameCommand&>(*world.commandQueue.First()->command).rec;
  EXPECT_EQ(posted.code, command_code::kCreateUnit);
  EXPECT_EQ(posted.region, 1u);
  EXPECT_EQ(posted.arg0, Hex(2, 2));
  EXPECT_EQ(posted.arg1, kInfantry);
  EXPECT_EQ(std::bit_cast<float>(posted.arg2), kStrength);
  EXPECT_EQ(posted.arg3, 0x2 | 0x4) << "repeat again, and word 13's bit as flag 4";
}

TEST_F(UnitProductionDay, AFinishedUnitOrderedToDeployGoesOnTheMapWhenItsRegionCanPay) {
  const struct Case {
    uint16_t costPerElement;
    bool deployed;
    std::vector<int> events;
  } cases[] = {
      {50, true, {kEventDeployed}},                      // 500 of the 1,000 left after building
      {200, false, {kEventNotDeployed, kEventNoMoney}},  // 2,000
  };
  for (const Case& c : cases) {
    SetUp();
    Region().treasury = 1000.0f + 3.0f * kDayMoney;
    world.unitTypes[kInfantry].costWord = c.costPerElement;
    CUnitList& unit = Buy(7, Hex(2, 2), 0x1);  // flag 1: deploy when ready
    for (int day = 0; day < 3; ++day) RunMilitaryDay(world);
    ASSERT_EQ(unit.RepairCost(), 0.0f);
    const uint32_t deployment = unit.rec.confirmedOrders.word[order_word::kDeployment];
    EXPECT_EQ(deployment, c.deployed ? 0u : order_word15::kReserve) << c.costPerElement;
    EXPECT_EQ(OnHex(world, unit, Hex(2, 2)), c.deployed);
    EXPECT_EQ(unit.scheduleEntry->list, world.schedules.List(c.deployed ? 0 : kUndeployedTable, 1, 0));
    EXPECT_NEAR(Region().treasury, c.deployed ? 500.0f : 1000.0f, 0.5f);
    EXPECT_EQ(DepotCounter(Hex(2, 2)), 0) << "its place is freed once";
    EXPECT_EQ(Region().mapReserveCount, 0);
    for (const int id : {kEventFinished, kEventDeployed, kEventNotDeployed, kEventNoMoney}) {
      const bool raised = std::find(c.events.begin(), c.events.end(), id) != c.events.end();
      EXPECT_EQ(News(id), raised ? std::vector<uint32_t>{7} : std::vector<uint32_t>{}) << "event " << id;
    }
  }
}

TEST(UnitBuildNeeds, AClassScaleAboveTheStrengthRaisesTheDayAndAStockTheTypeLacksNeedsNothing) {
  CWorld world;
  Build(world);
  world.unitTypes[kInfantry].baseValue = 400.0f;
  world.economy->battStrDefault[0] = 40.0f;
  CUnitList& unit = AddInfantry(world, 7, 1, Hex(2, 2));
  const UnitBuildDay day = UnitBuildDayNeeds(world, unit, 0.5f);
  // work 2, remainder 3; sqrt(40 / 10) = 2; rate 0.5
  EXPECT_NEAR(day.money, (4000.0f + 0.09f) * 2.0f * 0.5f / 3.0f, 0.01f);
  EXPECT_NEAR(day.products[0], (10.0f + 0.09f) * 2.0f * 0.5f / 3.0f, 1e-4f);
  EXPECT_EQ(day.products[1], 0.0f);
  EXPECT_EQ(day.products[2], 0.0f);
  world.unitTypes[kInfantry].baseValue = 0.0f;
  EXPECT_FLOAT_EQ(StartingBuildRemainder(world.unitTypes[kInfantry], kStrength), 1.0f);
}

// "cheat onedaybuild": a unit bought while the switch is on has a day and a half of work left, not
// its type's 3; in a network game the switch does nothing.
TEST_F(UnitProductionDay, TheOneDayBuildSwitchShortensTheWorkOfAUnitBoughtInAGameAlone) {
  struct Case {
    bool on, network;
    float remainder;
  };
  uint32_t id = 7;
  for (const Case& c : {Case{false, false, 3.0f}, Case{true, false, 1.5f}, Case{true, true, 3.0f}}) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << " network " << c.network);
    const ScopedCheatSwitch cheat(GameOptions::kCheatOneDayBuild, c.on);
    stage.multiplayer = c.network;
    EXPECT_FLOAT_EQ(Buy(id++, Hex(2, 2)).RepairCost(), c.remainder);
  }
  stage.multiplayer = false;
}

}  // namespace unit_production_day_test
