// Orders to the units of a unit list from its buttons: the hex command of the selected or enabled
// rows' units (four commands each, in order), the order-word bits of the selected rows' units, the
// selection moving on, and the two machines of a game applying the hex command alike.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "action_fixture.h"
#include "gui/gui_types.h"
#include "gui/list_box_slots.h"
#include "gui/ob_list_box.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/listed_units.h"
#include "shell_support/command_sink.h"
#include "shell_support/unit_stack.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/world_units.h"
#include "units/deploy_new_units.h"
#include "units/unit_combat_fields.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace listed_unit_actions_test {

namespace code = command_code;
using Posted = std::tuple<uint32_t, int32_t, int32_t, int32_t>;  // code, unit, mask, set

constexpr int kSlot = 7;
constexpr uint32_t kRefit = order_word12::kRefit, kFlag30 = order_word12::kFlag30, kHold = order_word12::kHold;

std::vector<Posted> HexCommand(int32_t unit) {
  return {{code::kSetOrderMask12, unit, static_cast<int32_t>(kRefit), 0},
          {code::kSetOrderMask12, unit, static_cast<int32_t>(kFlag30), 1},
          {code::kSetOrderMask12, unit, static_cast<int32_t>(kHold), 1},
          {code::kAbsorbUnitStocks, unit, 0, 0}};
}

// Three of the local region's units on one hex, listed in a list box that binding slot 7 remembers.
class ListedUnitActions : public ActionTest {
 protected:
  void SetUp() override {
    const int local = LocalRegionIndex(h.world);
    CUnitList* first = FirstOwnUnitOnMap(h);
    ASSERT_NE(first, nullptr);
    std::vector<CUnitList*> made;
    ASSERT_NE(DeployNewUnits(h.world, local, first->rec.typeNumber, 2, first->Position(), false, &made), nullptr);
    h.Write({.name = "T_LIST", .objects = {{.name = "LIST", .type = gui_type::kListBox, .flags = 0}}});
    h.Open("T_LIST");
    list = &dynamic_cast<Coblistbox&>(h.Object("T_LIST", "LIST"));
    list->filterMask = 1;
    h.ui.boundRegion = local;
    h.ui.FillUnitList(*list, h.world.map.CellIndexOf(first->Position()), false, true);
    ListBoxSlots::Remember(h.ui.slotListBoxes, kSlot, list);
    for (Cobjects* row = list->FirstRow(); row != nullptr; row = row->NextSibling()) {
      rows.push_back(row);
      ids.push_back(static_cast<int32_t>(row->BoundValue().As<CUnitList>()->rec.id));
    }
    ASSERT_GE(rows.size(), 3u);
  }
  std::vector<Posted> Click(int32_t action, int slot = kSlot) {
    Act({.action = action, .bindings = {0, 0, 0, static_cast<uint8_t>(slot)}});
    std::vector<Posted> posted;
    for (const CGameCommand& command : sink.TakeCommands())
      posted.emplace_back(command.rec.code, command.rec.arg1, command.rec.arg2, command.rec.arg3);
    return posted;
  }
  static std::vector<Posted> Join(std::initializer_list<std::vector<Posted>> parts) {
    std::vector<Posted> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
  Cobjects* Selected() const { return list->NextSelectedRow(nullptr); }

  CommandSink sink{h.world};
  Coblistbox* list = nullptr;
  std::vector<Cobjects*> rows;
  std::vector<int32_t> ids;
};

TEST_F(ListedUnitActions, TheHexCommandGoesToTheSelectedRowsUnitsAndTheSelectionMovesOn) {
  list->SelectRow(rows[1], false, false, false);
  EXPECT_EQ(Click(620), HexCommand(ids[1]));
  EXPECT_EQ(Selected(), rows[2]) << "the next row";
  EXPECT_EQ(Click(622), HexCommand(ids[2]));

  // The enabled rows (row flag 0x1), whatever is selected: all but the second; the selection stays.
  rows[1]->flags &= ~0x1u;
  list->SelectRow(rows[2], false, false, false);
  std::vector<Posted> enabled;
  for (size_t row = 0; row < rows.size(); ++row)
    if (row != 1) enabled = Join({enabled, HexCommand(ids[row])});
  EXPECT_EQ(Click(625), enabled);
  EXPECT_EQ(Selected(), rows[2]);

  EXPECT_TRUE(Click(620, kSlot + 1).empty()) << "a slot without a list orders nothing";
}

TEST_F(ListedUnitActions, TheOrderWordButtonsSetAndClearItsBits) {
  list->SelectRow(rows[0], false, false, false);
  const auto mask = [&](int row, uint32_t bits, int set) {
    return Posted{code::kSetOrderMask12, ids[static_cast<size_t>(row)], static_cast<int32_t>(bits), set};
  };
  EXPECT_EQ(Click(623), std::vector<Posted>{mask(0, kFlag30, 1)});
  EXPECT_EQ(Selected(), rows[1]);
  EXPECT_EQ(Click(624), std::vector<Posted>{mask(1, kFlag30, 0)});
  list->SelectRow(rows[0], false, false, false);
  EXPECT_EQ(Click(621), (std::vector<Posted>{mask(0, kRefit, 0), mask(0, kFlag30, 1)}))
      << "the refit bit first, the selection kept for the second step";
  EXPECT_EQ(Selected(), rows[1]);
}

// The unit panels' buttons over the picked row (the second): each id and the commands its unit gets;
// the list's selection then moves on to the third row, but for the carrier buttons.
TEST_F(ListedUnitActions, ThePanelButtonsOrderThePickedRowsUnit) {
  for (const int panel : {ListBoxSlots::kPanelListA, ListBoxSlots::kPanelListB, ListBoxSlots::kPanelListC})
    ListBoxSlots::Remember(h.ui.slotListBoxes, panel, list);
  const int32_t unit = ids[1];
  const int32_t stance = h.world.FindUnitById(static_cast<uint32_t>(unit))->rec.branch == 0 ? 46 : 48;
  const auto order = [&](int32_t kind) { return std::vector<Posted>{{code::kIssueMoveOrder, unit, kind, 0}}; };
  const int32_t letGo = 0x4000000, boarded = 0x10000000;
  const struct {
    int32_t action;
    bool checked;
    std::vector<Posted> posted;
    bool movesOn = true;  // the carrier buttons leave the selection where it is
  } cases[] = {
      {1618, false, order(40)},
      {1740, false, order(40)},
      {1619, false, order(39)},
      {1739, false, order(39)},
      {1738, false, order(250)},
      {1977, false, order(250)},
      {1622, false, order(stance)},
      {1932, false, order(stance)},
      {2002, true, {{code::kSetOrderMask12, unit, 0x4000000, 1}}},
      {2003, false, {{code::kSetOrderMask12, unit, 0x8000000, 0}}},
      // Let go of: the queue byte set (or counted up), then the let-go order bit.
      {1197, false, {{code::kSetOrderByte43, unit, 255, 0}, {code::kAddOrderFlags, unit, letGo, 0}}, false},
      {1209, false, {{code::kAddOrderByte43, unit, 1, 0}, {code::kAddOrderFlags, unit, letGo, 0}}, false},
      {2390, false, {{code::kAddOrderByte43, unit, 1, 0}, {code::kAddOrderFlags, unit, letGo, 0}}, false},
      // Aboard without a carrier: the queue byte, the let-go bit set, then the boarding order.
      {1193,
       false,
       {{code::kSetOrderByte43, unit, 255, 0},
        {code::kSetOrderMask12, unit, letGo, 1},
        {code::kAddOrderFlags, unit, boarded, 0}},
       false},
      // Now waiting to board (the working copy has the order at once): put aboard again it stays as
      // it is; let go of, its orders are cancelled.
      {1192, false, {}, false},
      {1197, false, {{code::kCancelOrders, unit, 0, 0}}, false},
      // Its orders gone, it is counted aboard: the let-go bit cleared with the count.
      {1192,
       false,
       {{code::kAddOrderByte43, unit, 1, 0},
        {code::kSetOrderMask12, unit, letGo, 0},
        {code::kAddOrderFlags, unit, boarded, 0}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action);
    list->SelectRow(rows[1], false, false, false);
    Act({.action = c.action, .bindings = {0, 0, 0, static_cast<uint8_t>(kSlot)}}, c.checked);
    std::vector<Posted> posted;
    for (const CGameCommand& command : sink.TakeCommands())
      posted.emplace_back(command.rec.code, command.rec.arg1, command.rec.arg2, command.rec.arg3);
    EXPECT_EQ(posted, c.posted);
    EXPECT_EQ(Selected(), c.movesOn ? rows[2] : rows[1]);
  }

  // 1976: the picked row's unit joins the selection, which no command tells the world.
  list->SelectRow(rows[1], false, false, false);
  EXPECT_TRUE(Click(1976).empty());
  EXPECT_EQ(h.ui.unitSelection.Selection(), std::vector<uint32_t>{static_cast<uint32_t>(unit)});
  EXPECT_EQ(Selected(), rows[2]);

  ListBoxSlots::Remember(h.ui.slotListBoxes, ListBoxSlots::kPanelListC, nullptr);
  EXPECT_TRUE(Click(1618).empty()) << "no panel list, no order";
}

// The buttons that put the slot list's units aboard the bound region's carrier: the carrier is the
// selected unit of that region with room for units; without one nothing is posted.
TEST_F(ListedUnitActions, TheRegionCarrierButtonsTakeTheSelectedCarrier) {
  CUnitList* first = h.world.FindUnitById(static_cast<uint32_t>(ids[0]));
  std::vector<CUnitList*> made;
  ASSERT_NE(
      DeployNewUnits(h.world, LocalRegionIndex(h.world), first->rec.typeNumber, 1, first->Position(), false, &made),
      nullptr);
  const int32_t carrier = static_cast<int32_t>(made.back()->rec.id);
  list->SelectRow(rows[1], false, false, false);
  EXPECT_TRUE(Click(2384).empty()) << "no unit selected";
  h.ui.SelectUnit(static_cast<uint32_t>(carrier), true, false);
  h.world.unitTypes[first->rec.typeNumber].byte13 = 0;
  EXPECT_TRUE(Click(2384).empty()) << "the selected unit's type offers no room";
  h.world.unitTypes[first->rec.typeNumber].byte13 = 4;

  const int32_t letGo = 0x4000000, keepOrders = static_cast<int32_t>(0x80000000u);
  const auto aboard = [&](int32_t unit, bool increment) {
    return std::vector<Posted>{
        {code::kSetSecondaryTargetUnit, unit, carrier, 0},
        increment ? Posted{code::kAddOrderByte43, unit, 1, 0} : Posted{code::kSetOrderByte43, unit, 255, 0},
        {code::kSetOrderMask12, unit, letGo, 0},
        {code::kAddOrderFlags, unit, 0, keepOrders}};
  };
  const auto letGoOf = [&](int32_t unit) {
    return std::vector<Posted>{{code::kSetOrderByte43, unit, 255, 0}, {code::kAddOrderFlags, unit, letGo, 0}};
  };
  rows[0]->flags &= ~0x1u;  // the enabled rows: all but the first
  std::vector<Posted> allAboard, allLetGo;
  for (size_t row = 1; row < rows.size(); ++row) {
    allAboard = Join({allAboard, aboard(ids[row], false)});
    allLetGo = Join({allLetGo, letGoOf(ids[row])});
  }
  const struct {
    int32_t action;
    std::vector<Posted> posted;
  } cases[] = {
      {2384, aboard(ids[1], false)}, {2387, aboard(ids[1], false)},
      {2386, aboard(ids[1], true)},  {2385, allAboard},
      {2388, letGoOf(ids[1])},       {2389, allLetGo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action);
    list->SelectRow(rows[1], false, false, false);
    EXPECT_EQ(Click(c.action), c.posted);
  }
}

// A live unit on the map of the local region (`local`) or of another region.
CUnitList* FieldUnit(CWorld& world, bool local) {
  const int localRegion = LocalRegionIndex(world);
  for (CUnitList* unit : UnitsOf(world)) {
    if (!unit->IsLive() || unit->IsStructure() || (unit->rec.flags & unit_flags::kCarried) != 0) continue;
    if (unit->rec.owner == 0 || (unit->rec.owner == localRegion) != local) continue;
    return unit;
  }
  return nullptr;
}

// The hex command on both machines of a game: the unit leaves its refit at the due tick on both,
// and their worlds stay equal.
TEST(ListedUnitHexCommand, BothMachinesApplyItAtTheDueTick) {
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 53};
  CWorld& host = pair.host();
  const CUnitList* mine = FieldUnit(host, true);
  ASSERT_NE(mine, nullptr);
  const uint32_t mineId = mine->rec.id;
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CUnitList& unit = *world->FindUnitById(mineId);
    unit.rec.confirmedOrders.word[12] |= kRefit;
    unit.rec.workingOrders.word[12] |= kRefit;
  }
  IssueHexCommand(host, mineId);
  if (const CUnitList* theirs = FieldUnit(host, false)) IssueHexCommand(host, theirs->rec.id);

  const uint32_t start = LoadCurrentTick(host);
  EXPECT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  for (CWorld* world : {&pair.host(), &pair.peer()})
    EXPECT_EQ(world->FindUnitById(mineId)->rec.confirmedOrders.word[12] & kRefit, 0u);
}

// Command 273 hands a unit's product stock to its region, and only for the region's own units: a
// peer's command may name any unit id.
TEST(ListedUnitHexCommand, TheStocksOfAnotherRegionsUnitStayWithIt) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  CUnitList* mine = FieldUnit(world, true);
  CUnitList* theirs = FieldUnit(world, false);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  ProductStock(mine->rec) = 40.0f;
  ProductStock(theirs->rec) = 30.0f;
  float& row = world.PlayerRegion(LocalRegionIndex(world))->productRows[0].word[product_row::kStock];
  const float before = row;
  for (CUnitList* unit : {theirs, mine}) {
    std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, code::kAbsorbUnitStocks);
    command->rec.arg1 = static_cast<int32_t>(unit->rec.id);
    command->Execute(world, true);
  }
  EXPECT_EQ(ProductStock(theirs->rec), 30.0f);
  EXPECT_EQ(ProductStock(mine->rec), 0.0f);
  EXPECT_FLOAT_EQ(row, before + 40.0f);
}

}  // namespace listed_unit_actions_test
