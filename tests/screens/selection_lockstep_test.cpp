// Two machines of the sample game: the host's player selects units, groups them and orders them
// through the interface; the orders reach the other machine through the command stream, and the two
// worlds stay equal after every tick.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shell_support/recording_gui_services.h"
#include "gui/gui_manager.h"
#include "gui/screen_list.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "regions/lockstep_harness.h"
#include "world/region.h"
#include "regions/technology_table.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "support/placeable_centre.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/unit_record.h"
#include "units/unit_selection_rules.h"
#include "world/unit_type.h"
#include "world/cell_position.h"
#include "world/hex_position.h"
#include "world/session_settings.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace selection_lockstep_test {

constexpr uint32_t kSeed = 35;

class SelectionLockstep : public testing::Test {
 protected:
  SelectionLockstep() {
    screens.host = &gui;
    gui.screens = &screens;
    gui.services = &out;
    game.Reset();
    game.gui = &gui;
    game.world = &pair.host();
    // The host player's units that stand free on the map.
    pair.host().ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && !unit.IsStructure() && unit.rec.carrier == 0 && unit.Position() != 0 && !IsInReserve(unit) &&
          unit.rec.owner == LockstepPair::kHostRegion && mine.size() < 3)
        mine.push_back(unit.rec.id);
      return true;
    });
  }
  ~SelectionLockstep() override {
    game.Reset();
    game.gui = nullptr;
    game.world = nullptr;
  }

  // Selects the player's units, groups them and orders them, as the screens would.
  void GiveOrders(uint32_t target) {
    for (uint32_t id : mine) game.SelectUnit(id, false, false);
    ASSERT_TRUE(game.AssignSelectionToGroup(3, false));  // the player's own mark: no command, no difference
    game.OrderSelectedUnits(1, target, true, 0, false, 0, 0);
    game.SelectUnit(mine.front(), true, false);
    game.OrderSelectedUnits(250, 0, false, 0, false, 0, 0);
    game.SelectGroupByKey(3, false);
    game.SelectByMode(3);
    game.SetOrderSetting(1, 2, 1);
    game.OrderSelectedUnits(1, target, true, 0, false, 0, 0);
  }

  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, kSeed};
  ScreenList screens;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface& game = GameInterface();
  std::vector<uint32_t> mine;
};

TEST_F(SelectionLockstep, OrdersGivenOnOneMachineReachTheOtherAndTheWorldsStayEqual) {
  ASSERT_FALSE(mine.empty());
  std::vector<UnitOrders> before;
  for (uint32_t id : mine) before.push_back(pair.peer().FindUnitById(id)->rec.confirmedOrders);
  const CUnitList& lead = *pair.host().FindUnitById(mine.front());
  GiveOrders(PackCentre(lead.rec.column + 2, lead.rec.row + 1));

  const uint32_t start = LoadCurrentTick(pair.host());
  ASSERT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  for (size_t i = 0; i < mine.size(); ++i) {
    const CUnitList& host = *pair.host().FindUnitById(mine[i]);
    const CUnitList& peer = *pair.peer().FindUnitById(mine[i]);
    EXPECT_TRUE(SameOrders(peer.rec.confirmedOrders, host.rec.confirmedOrders)) << mine[i];
    EXPECT_FALSE(SameOrders(peer.rec.confirmedOrders, before[i])) << "the order reached the peer: " << mine[i];
    EXPECT_EQ(host.rec.groupNumber, 3);
  }
}

// The selection reads the units while both machines' clocks apply commands on their own threads.
TEST_F(SelectionLockstep, TheSelectionWorksWhileTheClocksRun) {
  ASSERT_FALSE(mine.empty());
  const CUnitList& lead = *pair.host().FindUnitById(mine.front());
  const int column = lead.rec.column;
  const int row = lead.rec.row;
  pair.StartClocks();
  for (int round = 0; round < 40; ++round) {
    GiveOrders(PackCentre(column + round % 3, row + round % 2));
    game.ClearSelection();
  }
  pair.FinishClocks();
  EXPECT_EQ(pair.DigestDifference(), "");
}

// A unit placed from the map on one machine stands on the other, and the worlds stay equal.
TEST_F(SelectionLockstep, APlacementFromTheMapReachesTheOtherMachine) {
  CWorld& host = pair.host();
  const int region = LockstepPair::kHostRegion;
  ASSERT_NE(host.localRegion, nullptr);
  ASSERT_EQ(host.localRegion->regionNumber, region);
  const int type = static_cast<int>(UnitTypeTableCount(host)) - 1;
  for (CWorld* world : {&host, &pair.peer()}) MakePlaceableCentre(world->unitTypes[static_cast<size_t>(type)]);
  const std::optional<uint32_t> found = PlaceableCell(host, region, type);
  ASSERT_TRUE(found.has_value());
  const uint32_t cell = *found;
  const uint32_t hex = CellPosition(host.map, cell);
  SetViewCenter(host, HexColumn(hex), HexRow(hex));
  gui.pointerModes.placementMode = 1;
  gui.pointerModes.placementUnitType = type;
  game.OnMapBoxPlaceUnit();

  const uint32_t start = LoadCurrentTick(host);
  ASSERT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  EXPECT_EQ(pair.DigestDifference(), "");
  bool placed = false;
  pair.peer().ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    placed = placed || (unit.IsStructure() && unit.IsLive() && unit.rec.typeNumber == type && unit.rec.owner == region);
    return true;
  });
  EXPECT_TRUE(placed);
}

}  // namespace selection_lockstep_test
