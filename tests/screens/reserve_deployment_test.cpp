// The reserve panel: its list shows the player's units waiting off the map, Deploy asks for the
// units picked (command 274, which puts them on the map at its due tick) and Deploy all for every
// unit listed; a finished unit ordered to deploy when ready loses that order when picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gui/ob_list_box.h"
#include "regions/command_drain.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "units/hex_entry.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/world.h"

namespace reserve_deployment_test {

// Each test puts units into the reserve with IntoReserve, opens a small screen written by the
// fixture, picks rows or presses buttons, and reads the commands that end up in h.sink. Units go
// into the reserve before h.Open, because the tests read the rows that opening the screen filled
// in. The sink is emptied just before the press under test, so that only the commands of that
// press are compared. Where the effect on the map matters, RunToDueTick moves the clock on and
// drains the queue.
constexpr uint8_t kSlot = 2;
// This bit lives in the order_word::kMask word, not in the deployment word that holds kReserve.
// The same value comes back as arg2 when the order is withdrawn.
constexpr uint32_t kDeployWhenReady = 1u << 26;
constexpr uint8_t kUnitParam = 'Y';

class ReserveDeployment : public testing::Test {
 protected:
  // The unit pointers are gathered once, while the units still stand on the map, so mine[0] names
  // the same unit after IntoReserve has moved it.
  ReserveDeployment() {
    local = LocalRegionIndex(h.world);
    // A very large treasury keeps a lack of money from deciding the outcome of a test.
    h.world.PlayerRegion(local)->treasury = 1.0e9f;
    mine = GroundUnits(local);
    // The other side is region 2 when the local region is 1, and region 1 in any other case.
    theirs = GroundUnits(local == 1 ? 2 : 1);
    h.Write({.name = "T_ROW", .objects = {{.name = "Label", .bindings = {0, kUnitParam, 0, 0}, .display = 423}}});
    // The list and the Deploy button carry the same slot in their fourth binding, which ties the
    // button to the row picked. DeployAll has no slot, since it works without a pick.
    h.Write({.name = "T_RESERVE",
             .objects = {{.name = "List",
                          .bindings = {0, 0, 0, kSlot},
                          .userText = "T_ROW",
                          .type = gui_type::kListBox,
                          .flags = 0x200041,
                          .display = 1056},
                         {.name = "Deploy", .action = 677, .bindings = {0, 0, 0, kSlot}},
                         {.name = "DeployAll", .action = 1026}}});
  }

  // The region's live ground units on the map that are not structures, in unit-list order.
  std::vector<CUnitList*> GroundUnits(int region) {
    std::vector<CUnitList*> units;
    h.world.ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == region && unit.rec.branch == 0 &&
          unit.rec.carrier == 0 && unit.Position() != 0)
        units.push_back(&unit);
      return true;
    });
    return units;
  }

  // Takes the unit off the map into its owner's reserve at the hex it stood on.
  void IntoReserve(CUnitList& unit, uint32_t extraBits = 0) {
    // The order of steps matters: the unit leaves its hex, then gets its reserve bits, and only
    // then is counted and filed, so both of those calls see a unit already marked as in the
    // reserve.
    LeaveHex(h.world, unit);
    // Both blocks get the bits so that confirmed and working orders agree; extraBits adds to
    // kReserve and does not replace it.
    for (UnitOrders* block : {&unit.rec.confirmedOrders, &unit.rec.workingOrders})
      SetOrderBits(*block, order_word::kDeployment, order_word15::kReserve | extraBits);
    CountEnteringReserve(h.world, unit);
    FileUnit(h.world, unit);
  }

  // The result is a set, so it tells which units have a row but hides their order and any repeated
  // row.
  std::set<const CUnitList*> Listed() {
    std::set<const CUnitList*> units;
    auto& list = static_cast<Coblistbox&>(h.Object("T_RESERVE", "List"));
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      if (const CUnitList* unit = row->BoundValue().As<CUnitList>()) units.insert(unit);
    return units;
  }

  // The units of the deployments posted since the last call, in posting order.
  std::vector<uint32_t> DeploymentsAsked() {
    std::vector<uint32_t> ids;
    // Taking the commands empties the sink, so commands with other codes are dropped here as well.
    // A test that needs those must call TakeCommands itself.
    for (const CGameCommand& command : h.sink.TakeCommands())
      if (command.rec.code == command_code::kDeployFromReserve) ids.push_back(static_cast<uint32_t>(command.rec.arg1));
    return ids;
  }

  // The clock jumps one tick past the command window without running the ticks between: at tick
  // 100 with a window of 10 it would be set to 111. One drain then applies what has come due.
  void RunToDueTick() {
    StoreCurrentTick(h.world, LoadCurrentTick(h.world) + h.world.gameState.tickWindow + 1);
    DrainCommandQueue(h.world);
  }

  // A unit in the reserve still has a position, so the position alone proves nothing; the unit
  // must be found among those filed on that hex. The cell index is dereferenced unchecked, so the
  // unit's position has to lie on the map.
  bool OnItsHex(CUnitList& unit) {
    bool found = false;
    h.world.ForEachUnitOnHex(*h.world.map.CellIndexOf(unit.Position()), [&](CUnitList& there) {
      found |= &there == &unit;
      return !found;
    });
    return found;
  }

  ScreenHarness h;
  int local = 0;
  std::vector<CUnitList*> mine;
  std::vector<CUnitList*> theirs;
};

TEST_F(ReserveDeployment, TheListShowsThePlayersReserveOnly) {
  ASSERT_GE(mine.size(), 4u);
  ASSERT_FALSE(theirs.empty());
  IntoReserve(*mine[0]);
  IntoReserve(*mine[1]);
  IntoReserve(*mine[2], order_word15::kUnderRepair);  // still being built
  IntoReserve(*theirs[0]);
  h.Open("T_RESERVE");
  EXPECT_EQ(Listed(), (std::set<const CUnitList*>{mine[0], mine[1]}))
      << "units on the map, units being built and another region's reserve stay out";
}

TEST_F(ReserveDeployment, DeployAsksForThePickedUnitWhichReachesTheMapAtTheDueTick) {
  ASSERT_GE(mine.size(), 2u);
  CUnitList& picked = *mine[0];
  IntoReserve(picked);
  IntoReserve(*mine[1]);
  h.Open("T_RESERVE");
  h.sink.TakeCommands();
  h.PickRow("T_RESERVE", "List", BindingValue::Reference(&picked));

  h.Click("T_RESERVE", "Deploy");

  EXPECT_EQ(DeploymentsAsked(), std::vector<uint32_t>{picked.rec.id});
  // The pending mark is set as soon as the request is posted, while the hex and the reserve bit
  // change only when the command is drained.
  EXPECT_TRUE(picked.deploymentPending);
  EXPECT_FALSE(OnItsHex(picked)) << "nothing changes on the map before the command's turn";
  RunToDueTick();
  EXPECT_TRUE(OnItsHex(picked));
  EXPECT_EQ(LoadOrderWord(picked.rec.confirmedOrders, order_word::kDeployment) & order_word15::kReserve, 0u);
  EXPECT_TRUE(mine[1]->rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve)
      << "the unit not picked stays in the reserve";
  // Refreshing fills the open list again from the world, which drops the deployed unit's row.
  h.Find("T_RESERVE")->RefreshContent();
  EXPECT_EQ(Listed(), (std::set<const CUnitList*>{mine[1]}));
}

TEST_F(ReserveDeployment, DeployAllAsksForEveryListedUnitOnceAndTakesBackNoReadyOrder) {
  ASSERT_GE(mine.size(), 3u);
  IntoReserve(*mine[0]);
  IntoReserve(*mine[1]);
  IntoReserve(*mine[2]);
  // Only the working orders get the bit. The unit keeps its row in the list, which the pick
  // further down relies on.
  SetOrderBits(mine[2]->rec.workingOrders, order_word::kMask, kDeployWhenReady);
  h.Open("T_RESERVE");
  h.sink.TakeCommands();

  h.Click("T_RESERVE", "DeployAll");

  std::vector<uint32_t> asked = DeploymentsAsked();
  // Sorting both sides leaves the posting order open, yet a unit asked for twice would still fail
  // the comparison because vectors keep duplicates.
  std::sort(asked.begin(), asked.end());
  std::vector<uint32_t> expected{mine[0]->rec.id, mine[1]->rec.id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected) << "the unit to deploy when ready keeps that order and is not asked twice";

  // Picked, its order to deploy when ready is taken back instead.
  h.PickRow("T_RESERVE", "List", BindingValue::Reference(mine[2]));
  // The same button now posts a different command, because the picked unit already carries the
  // order to deploy when ready.
  h.Click("T_RESERVE", "Deploy");
  const std::vector<CGameCommand> posted = h.sink.TakeCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rec.code, command_code::kSetOrderMask12);
  EXPECT_EQ(static_cast<uint32_t>(posted[0].rec.arg1), mine[2]->rec.id);
  EXPECT_EQ(static_cast<uint32_t>(posted[0].rec.arg2), kDeployWhenReady);
  EXPECT_EQ(posted[0].rec.arg3, 0);
}

TEST_F(ReserveDeployment, AnotherRegionsUnitInTheListIsNeverAskedFor) {
  ASSERT_FALSE(theirs.empty());
  IntoReserve(*theirs[0]);
  h.Open("T_RESERVE");
  // With no region bound, the list takes units of every region, which is how a foreign unit can
  // get a row at all.
  h.ui.boundRegion = -1;
  auto& list = static_cast<Coblistbox&>(h.Object("T_RESERVE", "List"));
  list.filterMask = 0x40;
  h.ui.FillOfferUnitList(list, false, true, nullptr, nullptr);
  // This checks the premise: if the foreign unit had no row, the empty result at the end would
  // prove nothing.
  ASSERT_EQ(Listed(), std::set<const CUnitList*>{theirs[0]});
  h.sink.TakeCommands();
  list.SelectRowByValue(BindingValue::Reference(theirs[0]), false, false, false, true);

  h.Activate("T_RESERVE", "Deploy");

  EXPECT_TRUE(DeploymentsAsked().empty()) << "a player deploys only the units of the region played";
}

}  // namespace reserve_deployment_test
