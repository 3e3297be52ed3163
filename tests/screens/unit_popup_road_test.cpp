// The road from a click on a stack to an order: the click offers the stack's units in the unit
// popup (or, with Shift, Ctrl or the settings, selects them at once), a picked row selects its unit
// (the all row every unit), Ctrl keeps the popup for more picks, and a right click then orders only
// the units picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "shell_support/unit_stack.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace unit_popup_road_test {

constexpr int32_t kAllRow = -1;

class UnitPopupRoad : public ::testing::Test {
 protected:
  UnitPopupRoad() : savedOptions_(Options()) {}
  ~UnitPopupRoad() override { Options() = savedOptions_; }

  void SetUp() override {
    WriteUnitPopupScreens(h);
    stack = StackOwnUnits(h, 3);
    ASSERT_GE(stack.size(), 3u);
  }

  Coblistbox& List() { return dynamic_cast<Coblistbox&>(h.Object("POPUPMENUMAPU", "LB1")); }
  // The row values top to bottom: the all row as -1, a unit row as its unit's id.
  std::vector<int64_t> Rows() {
    std::vector<int64_t> rows;
    for (Cobjects* row = List().FirstRow(); row != nullptr; row = row->NextSibling()) {
      const BindingValue value = row->BoundValue();
      const CUnitList* unit = value.As<CUnitList>();
      rows.push_back(unit != nullptr ? static_cast<int64_t>(unit->rec.id) : value.NumberOr(0));
    }
    return rows;
  }
  void PickUnit(uint32_t id) { h.PickRow("POPUPMENUMAPU", "LB1", BindingValue::Reference(h.world.FindUnitById(id))); }
  std::vector<uint32_t> Selection() const { return h.ui.unitSelection.Selection(); }
  // Whether the selection holds exactly these units, in any order.
  bool SelectionIs(std::vector<uint32_t> expected) const {
    std::vector<uint32_t> picked = Selection();
    std::sort(picked.begin(), picked.end());
    std::sort(expected.begin(), expected.end());
    return picked == expected;
  }

  ScreenHarness h;
  std::vector<uint32_t> stack;

 private:
  GameOptions savedOptions_;
};

TEST_F(UnitPopupRoad, AClickOnAStackOffersItsUnitsUnderTheAllRow) {
  h.ui.SelectUnitsAtCursor(-1, 300, 200);
  ASSERT_TRUE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(Selection().empty()) << "nothing is selected before a pick";
  const std::vector<int64_t> rows = Rows();
  ASSERT_EQ(rows.size(), stack.size() + 1);
  EXPECT_EQ(rows[0], kAllRow);
  std::vector<int64_t> units(rows.begin() + 1, rows.end());
  std::vector<int64_t> expected(stack.begin(), stack.end());
  std::sort(units.begin(), units.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(units, expected);
  EXPECT_GT(List().rect[3] - List().rect[1], 0) << "the popup is sized to its rows";
}

// Which clicks open the popup and which select at once: Shift and Ctrl select, the settings' "a
// stack without the popup" bit turns Shift round, "one unit without the popup" only for one unit.
TEST_F(UnitPopupRoad, ModifiersAndSettingsDecideBetweenThePopupAndADirectSelection) {
  struct Case {
    const char* what;
    std::initializer_list<uint32_t> keys;
    uint32_t settings;
    bool popup;
  };
  const Case cases[] = {
      {"a plain click", {}, 0, true},
      {"Shift", {VK_SHIFT}, 0, false},
      {"Ctrl", {VK_CONTROL}, 0, false},
      {"the stack setting", {}, 0x1, false},
      {"the stack setting with Shift", {VK_SHIFT}, 0x1, true},
      {"the single-unit setting on a stack of three", {}, 0x4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.ui.ClearSelection();
    h.Hold(c.keys);
    Options().flagWords[2] = c.settings;
    h.ui.SelectUnitsAtCursor(-1, 300, 200);
    h.Hold({});
    EXPECT_EQ(h.IsOpen("POPUPMENUMAPU"), c.popup);
    EXPECT_EQ(Selection().size(), c.popup ? 0u : stack.size());
    if (h.IsOpen("POPUPMENUMAPU")) h.Find("POPUPMENUMAPU")->Close(0);
  }
}

// A pick: the unit row selects its unit, the all row every unit; the popup closes, but stays open
// for a unit row picked with Ctrl held.
TEST_F(UnitPopupRoad, APickSelectsItsUnitsAndClosesThePopupUnlessCtrlIsHeld) {
  struct Case {
    const char* what;
    bool all;
    bool ctrl;
    bool staysOpen;
  };
  const Case cases[] = {
      {"a unit row", false, false, false},
      {"the all row", true, false, false},
      {"a unit row with Ctrl", false, true, true},
      {"the all row with Ctrl", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.ui.ClearSelection();
    h.ui.SelectUnitsAtCursor(-1, 300, 200);
    ASSERT_TRUE(h.IsOpen("POPUPMENUMAPU"));
    h.Hold(c.ctrl ? std::initializer_list<uint32_t>{VK_CONTROL} : std::initializer_list<uint32_t>{});
    if (c.all)
      h.PickRow("POPUPMENUMAPU", "LB1", BindingValue::Number(kAllRow));
    else
      PickUnit(stack[1]);
    h.Hold({});
    EXPECT_EQ(h.IsOpen("POPUPMENUMAPU"), c.staysOpen);
    EXPECT_TRUE(SelectionIs(c.all ? stack : std::vector<uint32_t>{stack[1]})) << "the selection";
    EXPECT_EQ(h.gui.pointerModes.selectionFlags[1], 1u);
    if (h.IsOpen("POPUPMENUMAPU")) h.Find("POPUPMENUMAPU")->Close(0);
  }
}

// Picks made with Ctrl held become the selection when Ctrl is let go, and the popup closes.
TEST_F(UnitPopupRoad, LettingGoOfCtrlSelectsTheRowsPickedMeanwhile) {
  h.ui.SelectUnitsAtCursor(-1, 300, 200);
  h.Hold({VK_CONTROL});
  PickUnit(stack[0]);
  List().SelectRowByValue(BindingValue::Reference(h.world.FindUnitById(stack[2])), true, false, false, false);
  h.Hold({});
  h.Find("POPUPMENUMAPU")->OnNotify(hap_notice::kCtrlReleased, 0);
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(SelectionIs({stack[0], stack[2]})) << "the selection";
}

// The order of a right click after a pick goes to the unit picked alone.
TEST_F(UnitPopupRoad, TheOrderAfterAPickGoesToThePickedUnitOnly) {
  h.ui.SelectUnitsAtCursor(-1, 300, 200);
  PickUnit(stack[2]);
  const uint32_t from = h.ui.SelectedHex();
  const uint32_t target = PackHexPosition(HexColumn(from) + 2, HexRow(from) + 2);
  h.sink.TakeCommands();
  h.ui.OrderSelectionAtHex(-1, target);
  std::vector<int32_t> moved;
  for (const CGameCommand& command : h.sink.TakeCommands())
    if (command.rec.code == command_code::kIssueMoveOrder) moved.push_back(command.rec.arg1);
  EXPECT_EQ(moved, std::vector<int32_t>{static_cast<int32_t>(stack[2])});
}

// Shift selects the stack's units that are free for an order: a unit already at work stays out,
// and shows as not selected.
TEST_F(UnitPopupRoad, ShiftSelectsOnlyTheStacksUnitsFreeForAnOrder) {
  h.world.FindUnitById(stack[1])->rec.workingOrders.word[order_word::kOrderType] = 2;
  h.Hold({VK_SHIFT});
  h.ui.SelectUnitsAtCursor(-1, 300, 200);
  h.Hold({});
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(SelectionIs({stack[0], stack[2]})) << "the selection";
  EXPECT_FALSE(h.ui.unitSelection.Marked(stack[1]));
  EXPECT_TRUE(h.ui.unitSelection.Marked(stack[0]));
}

// A click on a hex where none of the player's units stands free (here the only one is carried)
// gathers nothing: no popup opens and nothing is selected.
TEST_F(UnitPopupRoad, AHexWithoutAFreeUnitOfThePlayersOffersNothing) {
  for (uint32_t id : stack) h.world.FindUnitById(id)->rec.flags |= unit_flags::kCarried;
  for (const uint32_t keys : {0u, static_cast<uint32_t>(VK_SHIFT)}) {
    SCOPED_TRACE(keys == 0 ? "a plain click" : "Shift");
    if (keys != 0) h.Hold({VK_SHIFT});
    h.ui.SelectUnitsAtCursor(-1, 300, 200);
    h.Hold({});
    EXPECT_FALSE(h.IsOpen("POPUPMENUMAPU"));
    EXPECT_TRUE(Selection().empty());
  }
}

// The default order of a right click aims at the one enemy on the hex only while the player sees
// it: under fog of war an enemy no one of the player's side has sighted is no target, and the
// order is a plain move.
TEST_F(UnitPopupRoad, AnEnemyHiddenByFogOfWarIsNoTargetOfTheDefaultOrder) {
  const int local = LocalRegionIndex(h.world);
  CUnitList* enemy = nullptr;
  h.world.ForEachUnit([&](CUnitList& other) {
    if (other.IsLive() && !other.IsStructure() && other.rec.owner != local && other.rec.owner != 0 &&
        (other.rec.flags & unit_flags::kCarried) == 0 && other.Position() != 0)
      enemy = &other;
    return enemy == nullptr;
  });
  ASSERT_NE(enemy, nullptr);
  h.world.localRegion->confirmed.warSet.Add(enemy->rec.owner);
  h.world.localRegion->working.warSet.Add(enemy->rec.owner);
  h.world.localRegion->confirmed.sharingSet30 = RegionSet{};  // no one sights for the player
  const uint32_t from = h.ui.SelectedHex();
  const uint32_t target = PackHexPosition(HexColumn(from) + 2, HexRow(from));
  h.world.RemoveUnitFromHex(*h.world.map.CellIndexOf(enemy->Position()), *enemy);
  enemy->rec.column = static_cast<int16_t>(HexColumn(target));
  enemy->rec.row = static_cast<int16_t>(HexRow(target));
  h.world.InsertUnitOnHex(*h.world.map.CellIndexOf(target), *enemy);
  enemy->rec.spotted = RegionSet{};

  struct Case {
    const char* what;
    bool fog;
    bool spotted;
    int32_t kind;
    uint32_t aimedAt;
  };
  const Case cases[] = {
      {"without fog of war", false, false, 9, enemy->rec.id},
      {"under fog of war, not sighted", true, false, 1, 0},
      {"under fog of war, sighted", true, true, 9, enemy->rec.id},
  };
  const uint32_t savedOptions = h.world.sessionSettings.optionFlags;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.world.sessionSettings.optionFlags =
        c.fog ? (savedOptions | session_options::kFogOfWar) : (savedOptions & ~session_options::kFogOfWar);
    enemy->rec.spotted = RegionSet{};
    if (c.spotted) enemy->rec.spotted.Add(local);
    h.ui.SelectUnit(stack[0], true, false);
    h.sink.TakeCommands();
    h.ui.OrderSelectionAtHex(-1, target);
    int orders = 0;
    for (const CGameCommand& command : h.sink.TakeCommands()) {
      if (command.rec.code != command_code::kIssueMoveOrder) continue;
      ++orders;
      EXPECT_EQ(command.rec.arg2, c.kind);
      EXPECT_EQ(static_cast<uint32_t>(command.rec.arg3), c.aimedAt);
    }
    EXPECT_EQ(orders, 1);
  }
  h.world.sessionSettings.optionFlags = savedOptions;
}

}  // namespace unit_popup_road_test
