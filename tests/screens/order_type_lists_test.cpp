// The lists of order types: those the selected units can take in each list mode, the selection's
// common order chosen, and the orders given on a hex; picking one and giving it orders the selection.
#include <gtest/gtest.h>

#include <vector>

#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "units/order_type_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/world.h"

namespace order_type_lists_test {

// The lists and the Give button share this binding slot, so the row picked in a list is the value
// the button reads.
constexpr uint8_t kSlot = 3;
constexpr uint8_t kSlotValueCode = 1;

// Every entry of bytes35 is set to 1, so an order missing from a list is missing because of its
// flags, its name or the unit, not a permission.
OrderDefinition Order(const char* name, uint32_t available, uint32_t requirements) {
  OrderDefinition order;
  order.name = name;
  order.flagsA = available;
  order.flagsB = requirements;
  for (uint8_t& permission : order.bytes35) permission = 1;
  return order;
}

// Swaps the process-wide order table for six hand-made orders and builds one screen with two unit
// lists, a hex list and a button. Tests select a unit, open or refresh the screen, then read the
// rows back.
class OrderTypeLists : public testing::Test {
 protected:
  // The old table is copied into saved_ before the body overwrites it; the destructor depends on
  // that copy.
  OrderTypeLists() : saved_(SimTables().orders) {
    std::vector<OrderDefinition>& orders = SimTables().orders;
    // The table keeps its full length with blank entries, and an order's index is the type number
    // the rows and commands carry.
    orders.assign(kOrderDefinitionCount, OrderDefinition{});
    // In the second argument, bit 0x1 offers an order in the first list mode and 0x2 in the
    // second, so 0x3 offers it in both.
    orders[1] = Order("Move", 0x1, 0);
    orders[1].displayText = "Move there";
    orders[2] = Order("Dig in", 0x2, 0);
    orders[3] = Order("Circle", 0x3, 0x2000);  // for group 13 only
    orders[4] = Order("", 0x3, 0);             // no name: never listed
    orders[5] = Order("Build here", 0x1, order_requirement::kOnHex);
    orders[6] = Order("Build a harbour", 0, order_requirement::kOnHex | order_requirement::kBaseOnHex);
    h.Write({.name = "T_ORDERS",
             .objects = {{.name = "UnitOrders",
                          .action = 1691,
                          .bindings = {0, 0, 0, kSlot},
                          .type = gui_type::kListBox,
                          .flags = 0x200051,
                          .display = 1525},
                         {.name = "UnitOrders1",
                          .bindings = {0, 0, 0, kSlot},
                          .value = 1,
                          .type = gui_type::kListBox,
                          .flags = 0x200051,
                          .display = 1525},
                         {.name = "HexOrders",
                          .action = 1691,
                          .bindings = {0, 0, 0, kSlot},
                          .type = gui_type::kListBox,
                          .flags = 0x200051,
                          .display = 1526},
                         {.name = "Give", .action = 2060, .bindings = {0, kSlotValueCode, 0, kSlot}}}});
    // Keeps the first unit that fits and returns false to end the walk; mine stays null if none
    // does, which the tests that need it assert against.
    h.world.ForEachUnit([&](CUnitList& unit) {
      if (mine == nullptr && unit.IsLive() && !unit.IsStructure() && unit.rec.owner == LocalRegionIndex(h.world) &&
          unit.Position() != 0)
        mine = &unit;
      return mine == nullptr;
    });
  }
  ~OrderTypeLists() override { SimTables().orders = saved_; }

  // Walks the rows in display order, so comparisons check order as well as content; a row without
  // a number reads as -1.
  std::vector<int32_t> Rows(const char* list) {
    std::vector<int32_t> values;
    auto& box = static_cast<Coblistbox&>(h.Object("T_ORDERS", list));
    for (const Cobjects* row = box.FirstRow(); row != nullptr; row = row->NextSibling())
      values.push_back(row->BoundValue().NumberOr(-1));
    return values;
  }
  void Refresh() { h.Find("T_ORDERS")->RefreshContent(); }

  ScreenHarness h;
  CUnitList* mine = nullptr;

 private:
  std::vector<OrderDefinition> saved_;
};

TEST_F(OrderTypeLists, TheSelectionsListFollowsTheModeAndTheUnits) {
  ASSERT_NE(mine, nullptr);
  h.Open("T_ORDERS");
  EXPECT_TRUE(Rows("UnitOrders").empty()) << "nothing is selected";

  h.ui.SelectUnit(mine->rec.id, true, false);
  h.ui.unitSelection.orders.commonOrderType = 1;
  Refresh();
  // Of the orders with bit 0x1, 3 needs group 13, 4 has no name and 5 belongs to the hex list,
  // which leaves 1.
  EXPECT_EQ(Rows("UnitOrders"), std::vector<int32_t>{1});
  EXPECT_EQ(Rows("UnitOrders1"), std::vector<int32_t>{2}) << "the second list mode";
  auto& list = static_cast<Coblistbox&>(h.Object("T_ORDERS", "UnitOrders"));
  ASSERT_NE(list.currentRow, nullptr) << "the selection's own order is chosen";
  EXPECT_EQ(list.currentRow->BoundValue(), BindingValue::Number(1));
  EXPECT_EQ(static_cast<Cobstring*>(list.currentRow)->GetText(), "Move there");

  // Group 13 meets the 0x2000 requirement of order 3, so the first list grows from {1} to {1, 3}.
  // The cast is needed because a unit sees its type as const.
  const_cast<UnitType&>(*mine->type).group = 13;
  Refresh();
  EXPECT_EQ(Rows("UnitOrders"), (std::vector<int32_t>{1, 3}));
}

TEST_F(OrderTypeLists, TheHexListOffersTheOrdersGivenOnTheHex) {
  h.Open("T_ORDERS");
  // Order 5 asks only for kOnHex; order 6 also asks for kBaseOnHex and drops out.
  EXPECT_EQ(Rows("HexOrders"), std::vector<int32_t>{5}) << "the harbour needs a base on the hex";
}

TEST_F(OrderTypeLists, GivingThePickedOrderOrdersTheSelection) {
  ASSERT_NE(mine, nullptr);
  h.ui.SelectUnit(mine->rec.id, true, false);
  CGameState& state = h.world.gameState;
  state.viewCentreColumn = static_cast<decltype(state.viewCentreColumn)>(HexColumn(mine->Position()));
  state.viewCentreRow = static_cast<decltype(state.viewCentreRow)>(HexRow(mine->Position()));
  // The unit is selected before the screen opens, so the list is already filled and needs no
  // Refresh.
  h.Open("T_ORDERS");
  // Empties the sink, so the commands read after the click don't include earlier ones.
  h.sink.TakeCommands();
  h.PickRow("T_ORDERS", "UnitOrders", BindingValue::Number(1));

  h.Click("T_ORDERS", "Give");

  // One matching command is enough, whatever else the click sends: code 356 with the unit's id in
  // arg1 and the order type in arg2.
  bool ordered = false;
  for (const CGameCommand& command : h.sink.TakeCommands())
    ordered |=
        command.rec.code == 356 && static_cast<uint32_t>(command.rec.arg1) == mine->rec.id && command.rec.arg2 == 1;
  EXPECT_TRUE(ordered) << "the unit is given order 1";
}

}  // namespace order_type_lists_test
