// The unit tick scheduler alone, with turns that record: the ring over the slots, the countdowns,
// the counters spent and the common end rule.
#include "sim/unit_tick.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "support/recording_unit_turns.h"
#include "support/sample_game.h"
#include "units/unit_schedule_rebuild.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace unit_tick_test {

using Turn = RecordingUnitTurns::Turn;

class UnitTick : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AllocateMap(8, 8, 0);
    world.gameState.highestSlot = 3;
  }
  CUnitList& Unit(uint32_t id, int owner, uint8_t category = 0) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = 1;
    unit->rec.owner = static_cast<uint8_t>(owner);
    unit->rec.category = category;
    return *world.AddUnit(std::move(unit));
  }
  // Files the unit and returns its entry's countdown.
  UnitScheduleCountdown& File(CUnitList& unit, int table, int kind) {
    UnitScheduleList& list = *world.schedules.List(table, unit.rec.owner, kind);
    return list.CountdownOf(*list.Add(unit));
  }
  CWorld world;
  RecordingUnitTurns turns;
};

TEST_F(UnitTick, TheRingStartsAtTheSlotTheTicksLeftChooseAndRunsEverySlotOnce) {
  for (int slot = 1; slot <= 3; ++slot) File(Unit(slot, slot), kFieldTable, 0);
  struct Case {
    int32_t ticksLeft;
    std::vector<uint32_t> order;
  };
  for (const Case& c : {Case{1440, {1, 2, 3}}, Case{1439, {3, 1, 2}}}) {
    turns.turns.clear();
    RunUnitTick(world, c.ticksLeft, turns);
    std::vector<uint32_t> order;
    for (const Turn& turn : turns.turns) order.push_back(turn.unit);
    EXPECT_EQ(order, c.order) << c.ticksLeft;
  }
  world.gameState.highestSlot = 0;  // no slot: no work and no division by 0
  turns.turns.clear();
  RunUnitTick(world, 1440, turns);
  EXPECT_TRUE(turns.turns.empty());
}

TEST_F(UnitTick, CountdownsElapsedTicksAndDispatch) {
  CUnitList& sleeper = Unit(1, 1);
  File(sleeper, kFieldTable, 0).delay = 5;
  File(Unit(2, 1), kFieldTable, 1).delay = 300;
  turns.delay = 50;
  for (int call = 1; call <= 6; ++call) RunUnitTick(world, 1440 - call, turns);
  ASSERT_EQ(turns.turns.size(), 1u);  // the sixth call
  EXPECT_EQ(turns.turns[0], (Turn{UnitTurnKind::kFree, 1, 6}));
  for (int call = 7; call <= 301; ++call) RunUnitTick(world, 1440 - call % 1440, turns);
  EXPECT_EQ(turns.turns.back(), (Turn{UnitTurnKind::kFree, 2, 255}));  // waited saturates at 254

  // The kind of turn by table, kind and carrier.
  CUnitList& placed = Unit(10, 2);
  CUnitList& carried = Unit(11, 2);
  carried.rec.carrier = 99;
  CUnitList& reserve = Unit(12, 2);
  CUnitList& attached = Unit(13, 2);
  File(placed, kFieldTable, 4);
  File(carried, kFieldTable, 2);
  File(reserve, kUndeployedTable, 3);
  File(attached, kUndeployedTable, 5);
  File(Unit(14, 2), kFieldTable, 5);       // filed, never run
  File(Unit(15, 2), kUndeployedTable, 4);  // filed, never run
  File(Unit(16, 2), kPendingTable, 0);     // never run
  turns.turns.clear();
  RunUnitTick(world, 1440, turns);
  std::vector<Turn> slot2;
  for (const Turn& turn : turns.turns)
    if (turn.unit >= 10) slot2.push_back(turn);
  EXPECT_EQ(slot2, (std::vector<Turn>{{UnitTurnKind::kCarried, 11, 1},
                                      {UnitTurnKind::kPlaced, 10, 1},
                                      {UnitTurnKind::kUndeployed, 12, 1},
                                      {UnitTurnKind::kAttachedUndeployed, 13, 1}}));
}

TEST_F(UnitTick, CountersAreSpentWithoutWrapping) {
  CUnitList& unit = Unit(1, 1);
  unit.rec.stepCountdown = 2;
  unit.rec.midCountdown = 9;
  unit.rec.threatCountdown = 3;
  File(unit, kFieldTable, 0).waited = 4;
  RunUnitTick(world, 1440, turns);
  EXPECT_EQ(unit.rec.stepCountdown, 0);
  EXPECT_EQ(unit.rec.midCountdown, 4);
  EXPECT_EQ(unit.rec.threatCountdown, 0);
}

TEST_F(UnitTick, TheCommonEndRule) {
  struct Case {
    const char* name;
    int32_t raw;
    bool topSpeed, fullySupplied, unchangedBefore;
    int table, kind;
    uint16_t delay;
  };
  const Case cases[] = {
      {"an idle unit sleeps at most 127", 500, false, false, false, kFieldTable, 0, 127},
      {"a candidate of 1 is due again next tick", 0, false, false, false, kFieldTable, 0, 0},
      {"unchanged twice at top speed, supplied: +2,880", 9, true, true, true, kFieldTable, 0, 2889},
      {"the same without supply: capped", 9, true, false, true, kFieldTable, 0, 127},
      {"not unchanged at the last turn: no extension", 9, true, true, false, kFieldTable, 0, 9},
      {"not at top speed: no extension", 9, false, true, true, kFieldTable, 0, 9},
      {"attached undeployed units skip the cap", 500, false, false, false, kUndeployedTable, 5, 500},
  };
  uint32_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.schedules.ClearAll();
    CUnitList& unit = Unit(id++, 1);
    if (c.fullySupplied) unit.rec.flags |= unit_flags::kFullySupplied;
    if (c.unchangedBefore) unit.rec.flags |= unit_flags::kUnchanged;
    world.gameState.clockFlags = c.topSpeed ? clock_flags::kTopSpeedSinglePlayer : 0;
    UnitScheduleCountdown& entry = File(unit, c.table, c.kind);
    entry.waited = 3;
    turns.delay = c.raw;
    RunUnitTick(world, 1440, turns);
    EXPECT_EQ(ScheduleCountdownOf(unit)->delay, c.delay);
    EXPECT_EQ(ScheduleCountdownOf(unit)->waited, 0);
    EXPECT_NE(unit.rec.flags & unit_flags::kUnchanged, 0u);
  }
}

// A unit in a carrier's stack takes the carried turn, whose end rule has no idle cap and does not
// wait for the coverage clock: an attached pool without its mission mode sleeps 253 ticks, a carried
// unit at its step mark recovers (which counts as a change) and wakes at its next one, and one
// unchanged twice between its step marks at the single player's top speed, with no orders, sleeps
// two days more than its idle rest.
TEST_F(UnitTick, CarriedTurnsKeepTheirOwnEndRule) {
  struct Case {
    const char* name;
    bool attached;
    bool unchangedBefore;
    bool topSpeed;
    uint8_t stepCountdown;
    uint16_t delay;
  };
  const Case cases[] = {
      {"attached pool outside its mission mode", true, false, false, 0, 253},
      {"carried unit at its step mark", false, true, true, 1, 2},
      {"carried unit idle at top speed", false, true, true, 2, 72 + 2880 - 1},
  };
  ProgramUnitTurns program;
  uint32_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.schedules.ClearAll();
    CUnitList& carrier = Unit(id++, 1);
    CUnitList& unit = Unit(id++, 1);
    unit.rec.threatCountdown = 41;
    unit.rec.midCountdown = 6;
    unit.rec.stepCountdown = c.stepCountdown;
    unit.rec.carrier = carrier.rec.storedIdentity;
    if (c.attached) unit.rec.flags |= unit_flags::kCarried;
    if (c.unchangedBefore) unit.rec.flags |= unit_flags::kUnchanged;
    world.gameState.clockFlags = c.topSpeed ? clock_flags::kTopSpeedSinglePlayer : 0;
    File(unit, kFieldTable, 0).waited = 0;
    RunUnitTick(world, 1440, program);
    EXPECT_EQ(ScheduleCountdownOf(unit)->delay, c.delay);
  }
}

TEST_F(UnitTick, AUnitRemovedInItsOwnTurnLeavesAHoleAndAListGrownDuringThePassStaysValid) {
  world.gameState.highestSlot = 1;
  std::vector<CUnitList*> units;
  for (uint32_t id = 1; id <= 64; ++id) {
    units.push_back(&Unit(id, 1));
    File(*units.back(), kFieldTable, 0);
  }
  uint32_t next = 1000;
  turns.during = [&](CWorld& w, CUnitList& unit) -> UnitTurnEnd {
    if (unit.rec.id == 2) {  // removed in its own turn: no end rule, a hole stays
      w.schedules.List(kFieldTable, 1, 0)->Remove(unit);
      return {false, 0};
    }
    if (unit.rec.id == 3) {  // files new units, growing the list past its 64 entries
      for (int i = 0; i < 80; ++i) File(Unit(next++, 1), kFieldTable, 0);
    }
    return {true, 10};
  };
  RunUnitTick(world, 1440, turns);
  EXPECT_EQ(turns.turns.size(), 64u);  // entries appended during the pass wait for the next call
  EXPECT_EQ(units[1]->scheduleEntry, nullptr);
  EXPECT_EQ(world.schedules.List(kFieldTable, 1, 0)->Entry(2)->unit->rec.id, 1000u);  // its hole, reused
  for (size_t i = 0; i < units.size(); ++i) {
    if (i == 1) continue;
    ASSERT_NE(units[i]->scheduleEntry, nullptr);
    EXPECT_EQ(units[i]->scheduleEntry->unit, units[i]);  // back-pointers renewed by the growth
    EXPECT_EQ(ScheduleCountdownOf(*units[i])->delay, 10);
  }
  turns.turns.clear();
  RunUnitTick(world, 1439, turns);
  EXPECT_EQ(turns.turns.size(), 80u);  // only the new ones are due
}

// A long list with holes, whose turns wake a later unit and free an earlier one: every tick's turns,
// in order and with their elapsed ticks, are those of entries counted down one by one in index order.
TEST_F(UnitTick, ALongListTakesTheTurnsOfEntriesCountedDownOneByOne) {
  world.gameState.highestSlot = 1;
  constexpr uint32_t kUnits = 150;
  std::vector<CUnitList*> units;
  for (uint32_t id = 1; id <= kUnits; ++id) {
    units.push_back(&Unit(id, 1));
    File(*units.back(), kFieldTable, 0).delay = static_cast<uint16_t>(id * 7 % 41);
  }
  for (const uint32_t hole : {20u, 21u, 77u}) world.schedules.List(kFieldTable, 1, 0)->Remove(*units[hole - 1]);

  // The model: each live entry's delay and waited count, visited in index order.
  struct Model {
    uint32_t id;
    int delay, waited;
    bool live;
  };
  std::vector<Model> model;
  for (uint32_t i = 0; i < kUnits; ++i) model.push_back({i + 1, static_cast<int>((i + 1) * 7 % 41), 0, true});
  for (const uint32_t hole : {20u, 21u, 77u}) model[hole - 1] = {hole, 0, 0, false};
  const auto nextDelay = [](uint32_t id, int tick) { return static_cast<int32_t>((id * 13 + tick) % 53); };
  int tick = 0;
  turns.during = [&](CWorld& w, CUnitList& unit) -> UnitTurnEnd {
    const uint32_t id = unit.rec.id;
    if (id % 10 == 3 && id + 5 <= kUnits) WakeScheduledUnit(*units[id + 4]);  // wakes a unit further on
    if (id == 100 && units[49]->scheduleEntry != nullptr) w.schedules.List(kFieldTable, 1, 0)->Remove(*units[49]);
    return {true, nextDelay(id, tick)};
  };
  for (tick = 1; tick <= 200; ++tick) {
    turns.turns.clear();
    RunUnitTick(world, 1440 - tick, turns);
    std::vector<Turn> expected;
    for (Model& m : model) {
      if (!m.live) continue;
      if (m.delay > 0) {
        --m.delay;
        m.waited = std::min(m.waited + 1, 254);
        continue;
      }
      expected.push_back({UnitTurnKind::kFree, m.id, m.waited + 1});
      if (m.id % 10 == 3 && m.id + 5 <= kUnits) model[m.id + 4].delay = 0;
      if (m.id == 100 && model[49].live) model[49].live = false;
      m.delay = nextDelay(m.id, tick);
      m.waited = 0;
    }
    ASSERT_EQ(turns.turns, expected) << "tick " << tick;
  }
}

TEST_F(UnitTick, TheRebuildFilesEachUnitInItsTableAndKind) {
  CUnitList& field = Unit(1, 1, 2);
  CUnitList& placed = Unit(2, 1, 0);
  placed.rec.flags |= unit_flags::kStructure;
  placed.rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kReserve;  // placed wins
  CUnitList& reserve = Unit(3, 2, 1);
  reserve.rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kReserve;
  CUnitList& pending = Unit(4, 2, 1);
  pending.rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kReserve | order_word15::kUnderRepair;
  CUnitList& attached = Unit(5, 3, 1);
  attached.rec.flags |= unit_flags::kCarried;
  attached.rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kReserve;
  CUnitList& dead = Unit(6, 3, 0);
  dead.rec.flags |= unit_flags::kDead;
  // A placed unit of a centre type is filed in the field table's kind 5, which no pass runs.
  UnitType centreType{};
  centreType.typeFlags2 = unit_type_flags2::kCentreType;
  CUnitList& centre = Unit(7, 3, 0);
  centre.rec.flags |= unit_flags::kStructure;
  centre.type = &centreType;
  EXPECT_EQ(RebuildUnitSchedules(world), 6u);
  struct Case {
    CUnitList* unit;
    int table, region, kind;
  };
  for (const Case& c : {Case{&field, kFieldTable, 1, 2}, Case{&placed, kFieldTable, 1, 4},
                        Case{&reserve, kUndeployedTable, 2, 1}, Case{&pending, kPendingTable, 2, 1},
                        Case{&attached, kUndeployedTable, 3, 5}, Case{&centre, kFieldTable, 3, 5}}) {
    EXPECT_EQ(world.schedules.List(c.table, c.region, c.kind)->Entry(1), c.unit->scheduleEntry) << c.unit->rec.id;
    EXPECT_EQ(c.unit->scheduleEntry->unit, c.unit);
  }
  EXPECT_EQ(dead.scheduleEntry, nullptr);
  EXPECT_EQ(RebuildUnitSchedules(world), 6u);  // again: every unit once, in entry 1
  EXPECT_EQ(world.schedules.List(kFieldTable, 1, 2)->Count(), 2u);
  for (int tick = 0; tick < 3; ++tick) RunUnitTick(world, 1440 - tick, turns);
  for (const RecordingUnitTurns::Turn& turn : turns.turns) EXPECT_NE(turn.unit, centre.rec.id) << "kind 5 never runs";
  EXPECT_FALSE(turns.turns.empty());
}

// Ten days of the sample game: every unit the rebuild filed in a run list takes a turn at every
// tick its delay allows, and the ticks each turn sees are the ticks since its last.
TEST(UnitTickSampleGame, TenDaysVisitEveryFiledUnitAsItsDelaysSay) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  const uint32_t filed = RebuildUnitSchedules(world);
  ASSERT_GT(filed, 0u);
  std::map<uint32_t, int> lastTurn;  // unit id -> tick of its last turn
  std::map<uint32_t, int> turnsTaken;
  RecordingUnitTurns turns;
  int tick = 0;
  turns.during = [&](CWorld&, CUnitList& unit) -> UnitTurnEnd {
    const int elapsed = turns.turns.back().elapsed;
    if (const auto last = lastTurn.find(unit.rec.id); last != lastTurn.end()) {
      EXPECT_EQ(elapsed, std::min(tick - last->second, 255)) << unit.rec.id;
    }
    lastTurn[unit.rec.id] = tick;
    ++turnsTaken[unit.rec.id];
    return {true, static_cast<int32_t>(unit.rec.id % 200)};  // capped at 127 unless carried
  };
  for (tick = 1; tick <= 10 * 1440; ++tick) RunUnitTick(world, 1440 - (tick - 1) % 1440, turns);
  uint32_t runnable = 0;
  for (int slot = 1; slot <= world.gameState.highestSlot; ++slot)
    for (const auto& [table, kinds] : {std::pair{kFieldTable, std::vector<int>{0, 1, 2, 3, 4}},
                                       std::pair{kUndeployedTable, std::vector<int>{0, 1, 2, 3, 5}}})
      for (const int kind : kinds) {
        UnitScheduleList& list = *world.schedules.List(table, slot, kind);
        for (uint32_t index = 1; index < list.Count(); ++index) {
          const CUnitList* unit = list.Entry(index)->unit;
          if (unit == nullptr) continue;
          ++runnable;
          // The turn of a unit in a carrier's stack keeps its delay: the cap is for the others.
          const uint32_t delay = unit->rec.id % 200;
          const int sleep = static_cast<int>(unit->rec.carrier != 0 ? delay : std::min<uint32_t>(delay, 127)) + 1;
          EXPECT_EQ(turnsTaken[unit->rec.id], (10 * 1440 + sleep - 1) / sleep) << unit->rec.id;
        }
      }
  EXPECT_GT(runnable, 0u);
  EXPECT_EQ(lastTurn.size(), runnable);
}

}  // namespace unit_tick_test
