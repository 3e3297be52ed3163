// The break-off rules of a free unit: the loss it tolerates by its orders, the gate of initiative and
// regional push, the idle aircraft sent home, and the ground unit out of supply (and, holding on, its
// call to its AI).
#include "units/break_off_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/movement_world.h"
#include "units/free_unit_turn_state.h"
#include "world/unit_order_bits.h"

namespace break_off_rules_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kPushFrom = 30;  // a tick past the command window (25) + 5

class BreakOffRules : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.gameState.tickWindow = 25;
    world.gameState.currentTick = kPushFrom;
  }
  // The rules once for the unit, on a hex with supply `level` where it may stay.
  void Run(CUnitList& unit, int level = 3) {
    FreeTurnState turn{world, unit};
    turn.supplyLevel = level;
    turn.mayStay = true;
    RunBreakOffRules(turn);
  }
  static void SetSetting(CUnitList& unit, int index, uint32_t value) {
    SetOrderSettingValue(unit.rec.confirmedOrders, index, value);
    CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
  }
  static bool BrokeOff(const CUnitList& unit) { return (unit.rec.flags & break_off::kMarks) == break_off::kMarks; }
  CWorld world;
};

// Setting 8 sets the loss a unit tolerates: 0 breaks off below 80 % of full strength, 3 only below
// 20 %. A unit that broke off drops its orders and goes home (kinds 0x2000006) on both blocks.
TEST_F(BreakOffRules, TheLossSettingDecidesTheStrengthAtWhichAUnitBreaksOff) {
  struct Case {
    uint32_t setting;
    float strength;
    bool breaksOff;
  };
  uint32_t id = 0x01800001;
  for (const Case& c : {Case{0, 8.1f, false}, Case{0, 7.9f, true}, Case{3, 2.1f, false}, Case{3, 1.9f, true},
                        Case{1, 5.9f, true}, Case{1, 6.1f, false}}) {
    for (int branch : {0, 1}) {
      CUnitList& unit = AddInfantry(world, id++, 1, Hex(2, 2));
      unit.rec.branch = static_cast<uint8_t>(branch);
      unit.type = &world.unitTypes[kInfantry];
      world.unitTypes[kInfantry].group = 1;
      unit.rec.stocks[1] = 100.0f;
      unit.rec.strength = c.strength;
      SetSetting(unit, 8, c.setting);
      unit.rec.confirmedOrders.word[w::kDestination] = Hex(5, 5);
      unit.rec.confirmedOrders.word[w::kKinds] = order_word11::kGoToDestination;
      Run(unit);
      SCOPED_TRACE(testing::Message() << "setting " << c.setting << " strength " << c.strength << " branch " << branch);
      EXPECT_EQ(BrokeOff(unit), c.breaksOff);
      if (c.breaksOff) {
        EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds], 0x2000006u);
        EXPECT_EQ(unit.rec.confirmedOrders.word[w::kDestination], 0u);
        EXPECT_EQ(unit.rec.workingOrders.word[w::kKinds], 0x2000006u) << "the working block follows";
      } else {
        EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds], order_word11::kGoToDestination);
      }
    }
  }
}

// The rules run only when initiative (setting 3 x 30) and the region's push together pass 50, and the
// region pushes only once the opening commands are through; order word 13 bit 30 holds them off.
TEST_F(BreakOffRules, RunOnlyPastTheGateOfInitiativeAndRegionalPush) {
  struct Case {
    uint32_t tick;
    uint32_t initiative;
    uint32_t word13;
    bool runs;
  };
  uint32_t id = 0x01800001;
  for (const Case& c :
       {Case{kPushFrom - 1, 0, 0, false}, Case{kPushFrom - 1, 1, 0, false}, Case{kPushFrom - 1, 2, 0, true},
        Case{kPushFrom, 0, 0, true}, Case{kPushFrom, 3, 1u << 30, false}}) {
    world.gameState.currentTick = c.tick;
    CUnitList& unit = AddInfantry(world, id++, 1, Hex(2, 2));
    world.unitTypes[kInfantry].group = 1;
    unit.rec.stocks[1] = 100.0f;
    unit.rec.strength = 1.0f;  // of 10: far past any loss limit
    SetSetting(unit, 3, c.initiative);
    unit.rec.confirmedOrders.word[w::kWord13] = c.word13;
    Run(unit);
    EXPECT_EQ(BrokeOff(unit), c.runs) << "tick " << c.tick << " setting 3 = " << c.initiative;
  }
}

// An idle aircraft is sent home after 14 days without an order change (2 days once told to replan),
// never while the game's batch counter is 90 or less, and not when it is on its way home already.
TEST_F(BreakOffRules, AnIdleAircraftIsSentHomeAfterItsIdleLimit) {
  struct Case {
    uint32_t stamp;
    uint32_t moveFlags;
    uint32_t batches;
    bool homeBound;
    bool sentHome;
  };
  const uint32_t now = 30 * kTicksPerDay;
  const uint32_t fourteenDays = 14 * kTicksPerDay;
  const uint32_t twoDays = 2 * kTicksPerDay;
  uint32_t id = 0x01800001;
  for (const Case& c :
       {Case{now - fourteenDays, 0, 91, false, false}, Case{now - fourteenDays - 1, 0, 91, false, true},
        Case{now - fourteenDays - 1, 0, 90, false, false}, Case{now - twoDays - 1, 0x2, 91, false, true},
        Case{now - twoDays - 1, 0, 91, false, false}, Case{0, 0, 91, true, false}}) {
    world.gameState.currentTick = now;
    world.gameState.batchCounter = c.batches;
    AddAirTypes(world);
    CUnitList& aircraft = AddAircraft(world, id++, 1, Hex(3, 3), 10.0f, Hex(1, 1));
    aircraft.rec.orderStamp = c.stamp;
    aircraft.rec.moveFlags = c.moveFlags;
    if (c.homeBound) aircraft.rec.confirmedOrders.word[w::kDestination] = Hex(1, 1);
    Run(aircraft);
    SCOPED_TRACE(testing::Message() << "stamp " << c.stamp << " batches " << c.batches);
    EXPECT_EQ(BrokeOff(aircraft), c.sentHome);
    if (c.sentHome) {
      EXPECT_EQ(aircraft.rec.confirmedOrders.word[w::kKinds], 0x6u);
    }
  }
}

// A ground unit short of supplies on a hex it may not stay on: with supply around it steps off its
// hex (redirected to a neighbour, not breaking off); on a hex without supply it drops its orders with
// the break-off flag alone. A seasoned unit (combat bonus 6) holds on.
TEST_F(BreakOffRules, AGroundUnitShortOfSuppliesStepsOffOrGivesUp) {
  world.unitTypes[kInfantry].group = 1;
  for (TerrainType& terrain : world.terrainTypes) terrain.values12[1] = 1;
  world.unitTypes[kInfantry].supplyNeed = 1.0f;  // needs 10 supplies at strength 10
  struct Case {
    int level;
    uint8_t bonus;
    bool stepsOff;
    bool givesUp;
    bool asks;  // holds on and asks its AI for units around it and for supplies, once
  };
  uint32_t id = 0x01800001;
  for (const Case& c :
       {Case{3, 0, true, false, false}, Case{0, 0, false, true, false}, Case{3, 6, false, false, true}}) {
    CUnitList& unit = AddInfantry(world, id++, 1, Hex(2, 2));
    unit.rec.stocks[1] = 5.0f;
    unit.rec.combatBonus = c.bonus;
    Run(unit, c.level);
    if (c.asks) Run(unit, c.level);
    SCOPED_TRACE(testing::Message() << "level " << c.level << " bonus " << int(c.bonus));
    EXPECT_FALSE((unit.rec.flags & break_off::kBreakingOff) != 0);
    const uint32_t destination = unit.rec.confirmedOrders.word[w::kDestination];
    EXPECT_EQ(destination != 0 && destination != Hex(2, 2), c.stepsOff);
    EXPECT_EQ((unit.rec.flags & unit_flags::kBreakOff) != 0, c.givesUp);
    if (c.givesUp) {
      EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds], 0x2000002u);
      EXPECT_EQ(unit.rec.confirmedOrders.word[w::kExtraFlags] & 0x400000u, 0x400000u);
    }
    std::vector<int> kinds;  // oldest first
    AiRequest* taken = world.aiRequests.TakeAll(1);
    for (AiRequest* r = taken; r != nullptr; r = r->next) kinds.insert(kinds.begin(), r->kind);
    if (taken != nullptr) world.aiRequests.Recycle(taken);
    const std::vector<int> asked = c.asks ? std::vector<int>{2, 2, 2, 2, 2, 2, 2, 3} : std::vector<int>{};
    EXPECT_EQ(kinds, asked) << "at its hex and the six beside it, then supplies where it stands";
  }
}

}  // namespace break_off_rules_test
