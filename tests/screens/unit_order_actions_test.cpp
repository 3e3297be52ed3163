// The actions that order the selection and the bound unit, start the map's pointer modes, keep the
// hot-key groups and post the selected hex's commands; the double clicks on unit rows; and an order
// that reaches a unit gone by its due tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "action_fixture.h"
#include "gui/gui_manager.h"
#include "gui/gui_types.h"
#include "gui/ob_list_box.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/command_sink.h"
#include "shell_support/unit_stack.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/route_waypoints.h"
#include "units/unit_combat_fields.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace unit_order_actions_test {

namespace code = command_code;
using Posted = std::tuple<uint32_t, uint32_t, int32_t, int32_t>;  // code, arguments 0 to 2

constexpr int kUnitSlot = 5;
// The bindings of an object whose bound unit is binding slot 5's value.
constexpr std::array<uint8_t, 4> kBoundSlotUnit = {0, 15, 0, kUnitSlot};

class UnitOrderActions : public ActionTest {
 protected:
  void SetUp() override {
    unit = FirstOwnUnitOnMap(h);
    ASSERT_NE(unit, nullptr);
    hex = unit->Position();
    SetViewCenter(h.world, HexColumn(hex), HexRow(hex));
    for (const char* name : {"POP_UNIT", "POP_MIS"}) h.Write({.name = name, .objects = {{.name = "B"}}});
    h.ui.slotValues[kUnitSlot] = BindingValue::Reference(unit);
  }
  std::vector<Posted> Posts() {
    std::vector<Posted> posted;
    for (const CGameCommand& command : sink.TakeCommands())
      posted.emplace_back(command.rec.code, command.rec.arg0, command.rec.arg1, command.rec.arg2);
    return posted;
  }
  MapPointerModes& Modes() { return h.gui.pointerModes; }

  CommandSink sink{h.world};
  CUnitList* unit = nullptr;
  uint32_t hex = 0;
};

// The map commands that wait for a hex: the mode each starts, its step, and where it starts from.
TEST_F(UnitOrderActions, TheTargetingButtonsStartTheirMapCommands) {
  h.ui.selectedPlacedKind = 3;
  const struct {
    int32_t action;
    bool checked;
    int mode;
    int step;
    int32_t source;
  } cases[] = {
      {958, false, 1, 1, static_cast<int32_t>(hex)},
      {1851, false, 4, 0, 0},
      {2189, false, 6, 1, static_cast<int32_t>(hex)},
      {2269, true, 7, 0, 0},
      {2269, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action);
    Modes().targetingSource = 0;
    h.ui.SelectUnit(unit->rec.id, true, false);
    Act({.action = c.action}, c.checked);
    EXPECT_EQ(Modes().targetingMode, c.mode);
    EXPECT_EQ(Modes().targetingStep, c.step);
    EXPECT_EQ(Modes().targetingSource, c.source);
    if (c.mode != 0) {
      EXPECT_TRUE(h.ui.unitSelection.Empty()) << "a map command ends the selection";
    }
  }
  EXPECT_EQ(Modes().targetingValue, 3) << "958 carries the selected structure's kind";
  EXPECT_TRUE(Posts().empty());
}

// The selected hex's commands with the selected structure's kind: code, argument 1 and argument 2.
TEST_F(UnitOrderActions, TheHexButtonsPostTheirCommandAtTheSelectedHex) {
  h.ui.selectedPlacedKind = 6;
  const struct {
    int32_t action;
    std::vector<Posted> posted;
  } cases[] = {
      {1210, {{code::kHexActivate, hex, 6, 0}}},    {1211, {{code::kHexActivate, hex, 6, 1}}},
      {1212, {{code::kHexUnitFlag30B, hex, 6, 1}}}, {1213, {{code::kHexUnitFlag30B, hex, 6, 0}}},
      {1214, {{code::kHexBuild, hex, 6, 0}}},       {1215, {{code::kHexFacilityA, hex, 6, 0}}},
      {1884, {{code::kHexFlag29, hex, 0, 0}}},      {1885, {{code::kHexField, hex, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action);
    Act({.action = c.action});
    EXPECT_EQ(Posts(), c.posted);
  }
  // 1217: the hex's units asked onto the map first (nothing here is in the reserve), then the build.
  Act({.action = 1217});
  const std::vector<Posted> posted = Posts();
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back(), (Posted{code::kHexBuild, hex, 6, 1}));

  SetViewCenter(h.world, 0, 0);
  for (const int32_t action : {1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1884, 1885}) Act({.action = action});
  EXPECT_TRUE(Posts().empty()) << "no hex selected, nothing posted";
}

TEST_F(UnitOrderActions, TheBoundUnitsButtons) {
  const uint32_t id = unit->rec.id;
  // 1627 adds it to the selection; 1361 makes it the only one, the next click's order from slot 47.
  h.ui.slotValues[47] = BindingValue::Number(13);
  Act({.action = 1627, .bindings = kBoundSlotUnit});
  EXPECT_EQ(h.ui.unitSelection.Selection(), std::vector<uint32_t>{id});
  Act({.action = 1361, .bindings = kBoundSlotUnit});
  EXPECT_EQ(h.ui.unitSelection.Selection(), std::vector<uint32_t>{id});
  EXPECT_EQ(Modes().pendingOrderKind, 13);

  // 1650 stops the selection: its orders cancelled, the selection gone.
  Act({.action = 1650});
  const std::vector<Posted> stop = Posts();
  ASSERT_FALSE(stop.empty());
  EXPECT_EQ(stop.front(), (Posted{code::kCancelOrders, 0, static_cast<int32_t>(id), 0}));
  EXPECT_TRUE(h.ui.unitSelection.Empty());

  // 1933 sets the switch bit of order byte 3 once (a second time posts nothing); 1934 the word-13 bit.
  const uint8_t byte3 = OrderByte(unit->rec.workingOrders, kOrderByte3);
  Act({.action = 1933, .bindings = kBoundSlotUnit}, true);
  const std::vector<Posted> switched = Posts();
  if ((byte3 & 0x80) == 0) {
    EXPECT_EQ(switched, (std::vector<Posted>{{code::kSetOrderByte3, 0, static_cast<int32_t>(id), byte3 | 0xC0}}));
    Act({.action = 1933, .bindings = kBoundSlotUnit}, true);
  }
  EXPECT_TRUE(Posts().empty()) << "the byte already matches";
  Act({.action = 1934, .bindings = kBoundSlotUnit}, true);
  const std::vector<CGameCommand> word13 = sink.TakeCommands();
  ASSERT_EQ(word13.size(), 1u);
  EXPECT_EQ(word13[0].rec.code, code::kSetOrderMask13);
  EXPECT_EQ(word13[0].rec.arg2, 0x10000);
  EXPECT_EQ(word13[0].rec.arg3, 1);

  // 1856 cancels the slot unit's orders and ends the pointer modes.
  Modes().targetingMode = 4;
  Act({.action = 1856, .bindings = {0, 0, 0, kUnitSlot}});
  EXPECT_EQ(Posts(), (std::vector<Posted>{{code::kCancelOrders, 0, static_cast<int32_t>(id), 0}}));
  EXPECT_EQ(Modes().targetingMode, 0);

  // 1861 shows its type in the unit detail popup.
  Act({.action = 1861, .bindings = kBoundSlotUnit});
  EXPECT_TRUE(h.IsOpen("POP_UNIT"));
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(unit->rec.typeNumber));

  // 1908: a unit type's build entry bound shows that type.
  CResearchList entry;
  entry.rec.kind = item_kind::kUnitType;
  entry.rec.itemIndex = 33;
  h.ui.slotValues[6] = BindingValue::Reference(&entry);
  h.gui.ClosePopups();
  Act({.action = 1908, .bindings = {0, 1, 0, 6}});
  EXPECT_TRUE(h.IsOpen("POP_UNIT"));
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(33));

  // Without a bound unit nothing happens.
  h.ui.slotValues[kUnitSlot] = BindingValue::Number(0);
  for (const int32_t action : {1627, 1933, 1934, 1979}) Act({.action = action, .bindings = kBoundSlotUnit}, true);
  EXPECT_TRUE(Posts().empty());
  EXPECT_TRUE(h.ui.unitSelection.Empty());
}

TEST_F(UnitOrderActions, GroupsAndPlacement) {
  const uint32_t id = unit->rec.id;
  h.ui.SelectUnit(id, true, false);
  Act({.action = 1895});
  const int group = unit->rec.groupNumber;
  EXPECT_GE(group, 1) << "the selection became the first free group";
  h.ui.ClearSelection();
  h.ui.slotValues[kUnitSlot] = BindingValue::Number(group);
  Act({.action = 1892, .bindings = {0, 0, 0, kUnitSlot}});
  EXPECT_EQ(h.ui.unitSelection.Selection(), std::vector<uint32_t>{id});
  Act({.action = 1896});
  EXPECT_EQ(unit->rec.groupNumber, 0) << "the selection left its group";
  h.ui.AssignSelectionToGroup(group, false);
  Act({.action = 1893, .bindings = {0, 0, 0, kUnitSlot}});
  EXPECT_EQ(unit->rec.groupNumber, 0) << "the group was dissolved";

  // 1855 places the parameter's type, 1218 more of the selected structure's type; the selection goes.
  Act({.action = 1855, .value = 7});
  EXPECT_EQ(Modes().placementMode, 1);
  EXPECT_EQ(Modes().placementUnitType, 7);
  EXPECT_TRUE(h.gui.mapView.mapOverlayDirty);
  h.ui.CancelMapPointerMode();
  h.ui.selectedPlacedUnit = nullptr;
  Act({.action = 1218});
  EXPECT_EQ(Modes().placementMode, 0) << "no structure selected";
  h.ui.selectedPlacedUnit = unit;
  Act({.action = 1218});
  EXPECT_EQ(Modes().placementMode, 1);
  EXPECT_EQ(Modes().placementUnitType, unit->rec.typeNumber);
  EXPECT_TRUE(Posts().empty());
}

// A route laid out with waypoints: it starts at the lead unit's hex, each waypoint fixes the hex
// that followed the pointer, and the order posts the waypoints after the unit's order; ending the
// selection ends the route.
TEST_F(UnitOrderActions, ARouteLaidOutGoesWithTheNextOrder) {
  const auto at = [&](int dx, int dy) { return PackHexPosition(HexColumn(hex) + dx, HexRow(hex) + dy); };
  h.ui.AddRouteWaypoint(at(1, 1));
  EXPECT_EQ(Modes().waypointEditing, 0) << "no selection, no route";

  h.ui.SelectUnit(unit->rec.id, true, false);
  h.ui.AddRouteWaypoint(at(1, 1));
  h.ui.AddRouteWaypoint(at(2, 1));
  EXPECT_EQ(Modes().waypointEditing, 1);
  const PendingWaypoints& route = h.gui.mapView.pendingWaypoints;
  EXPECT_EQ(route.Count(), 4u) << "the start, two waypoints and the hex following the pointer";
  EXPECT_EQ(route.hexes[0], hex);
  EXPECT_EQ(route.followFlags, PendingWaypoints::kFollowPointer);
  EXPECT_EQ(h.ui.RouteVia(), (std::vector<uint32_t>{at(1, 1), at(2, 1)}));
  for (int more = 0; more < 5; ++more) h.ui.AddRouteWaypoint(at(2, 2));
  EXPECT_EQ(h.ui.RouteVia().size(), kMostRouteWaypoints) << "no more than a route holds";

  h.ui.ClearSelection();
  EXPECT_EQ(Modes().waypointEditing, 0);
  EXPECT_EQ(h.gui.mapView.pendingWaypoints.Count(), 0u);

  h.ui.SelectUnit(unit->rec.id, true, false);
  h.ui.AddRouteWaypoint(at(1, 1));
  h.ui.AddRouteWaypoint(at(2, 1));
  h.ui.OrderSelectionAtHex(1, at(3, 0));
  const std::vector<CGameCommand> posted = sink.TakeCommands();
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted[posted.size() - 2].rec.code, code::kIssueMoveOrder);
  const CGameCommand& routed = posted.back();
  EXPECT_EQ(routed.rec.code, code::kSetRouteWaypoints);
  EXPECT_EQ(static_cast<uint32_t>(routed.rec.arg1), unit->rec.id);
  EXPECT_EQ(RouteWaypointsOfPayload(routed.payload), (std::vector<uint32_t>{at(1, 1), at(2, 1)}));
  EXPECT_EQ(Modes().waypointEditing, 0) << "the order ends the route";
}

// The selection's totals: strengths summed, a unit with nothing to load counting a full ratio, the
// readiness the mean of the two ratios; a dead unit counts for nothing.
TEST_F(UnitOrderActions, TheSelectionTotals) {
  std::vector<CUnitList*> units;
  for (const uint32_t id : StackOwnUnits(h, 2)) units.push_back(h.world.FindUnitById(id));
  ASSERT_GE(units.size(), 2u);
  units.resize(2);
  std::vector<uint32_t> ids;
  for (CUnitList* u : units) {
    u->rec.strength = 5.0f;
    ProductStock(u->rec) = 0.0f;
    SupplyStock(u->rec) = 0.0f;
    ids.push_back(u->rec.id);
  }
  h.ui.SelectUnitRows(ids);
  h.ui.SumSelectedUnits();
  EXPECT_FLOAT_EQ(h.ui.selectionTotals[1], 10.0f);
  EXPECT_GT(h.ui.selectionTotals[0], 0.0f) << "their cost";
  const float ratios = h.ui.selectionTotals[2] + h.ui.selectionTotals[3];
  EXPECT_FLOAT_EQ(h.ui.selectionTotals[4], ratios / 4.0f);
  h.world.RetireUnit(*units[1]);
  h.ui.SumSelectedUnits();
  EXPECT_FLOAT_EQ(h.ui.selectionTotals[1], 5.0f);
  h.ui.ClearSelection();
  h.ui.SumSelectedUnits();
  EXPECT_EQ(h.ui.selectionTotals, (std::array<float, 5>{})) << "nothing selected";
}

// The target popup: its list shows the enemy units of the selected hex under a row standing for the
// hex; a picked unit's row gives the popup's order (its open parameter) aimed at that unit, the hex's
// row the order without a target unit; the selection ends either way.
TEST_F(UnitOrderActions, TheTargetPopupAimsTheOrderAtThePickedUnit) {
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
  h.world.RemoveUnitFromHex(*h.world.map.CellIndexOf(enemy->Position()), *enemy);
  enemy->rec.column = static_cast<int16_t>(HexColumn(hex));
  enemy->rec.row = static_cast<int16_t>(HexRow(hex));
  h.world.InsertUnitOnHex(*h.world.map.CellIndexOf(hex), *enemy);

  h.Write({.name = "T_TARGETROW"});
  h.Write({.name = "T_TARGET",
           .objects = {{.name = "LIST",
                        .action = 1927,
                        .userText = "T_TARGETROW",
                        .type = gui_type::kListBox,
                        .flags = 0,
                        .display = 1927}}});
  for (const bool atUnit : {true, false}) {
    SCOPED_TRACE(atUnit ? "the unit's row" : "the hex's row");
    h.ui.SelectUnit(unit->rec.id, true, false);
    h.Open("T_TARGET", BindingValue::Number(9));
    auto& list = dynamic_cast<Coblistbox&>(h.Object("T_TARGET", "LIST"));
    h.Find("T_TARGET")->RefreshContent();
    std::vector<BindingValue> rows;
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) rows.push_back(row->BoundValue());
    ASSERT_EQ(rows, (std::vector<BindingValue>{BindingValue::Number(-1), BindingValue::Reference(enemy)}))
        << "the hex's row, then the enemy alone (the player's own units are no targets)";
    list.SelectRowByValue(atUnit ? BindingValue::Reference(enemy) : BindingValue::Number(-1), false, false, false,
                          false);
    h.Activate("T_TARGET", "LIST");
    bool ordered = false;
    for (const CGameCommand& command : sink.TakeCommands()) {
      if (command.rec.code != code::kIssueMoveOrder) continue;
      ordered = true;
      EXPECT_EQ(command.rec.arg2, 9);
      EXPECT_EQ(static_cast<uint32_t>(command.rec.arg3), atUnit ? enemy->rec.id : 0u);
    }
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(h.ui.unitSelection.Empty());
  }
}

// The unit department's list: the player's units on the map, then a row per hot-key group in use
// whose value is the group's number; a unit carried or of another region is not listed.
TEST_F(UnitOrderActions, TheUnitIndexListEndsWithTheGroupsInUse) {
  h.ui.SelectUnit(unit->rec.id, true, false);
  h.ui.AssignSelectionToGroup(7, false);
  h.ui.ClearSelection();
  h.Write({.name = "T_INDEXROW"});
  h.Write({.name = "T_INDEX",
           .objects = {
               {.name = "LIST", .userText = "T_INDEXROW", .type = gui_type::kListBox, .flags = 0, .display = 818}}});
  h.Open("T_INDEX");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_INDEX", "LIST"));
  h.Find("T_INDEX")->RefreshContent();
  std::vector<BindingValue> values;
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) values.push_back(row->BoundValue());
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), BindingValue::Number(7)) << "the group's row last";
  EXPECT_NE(std::find(values.begin(), values.end(), BindingValue::Reference(unit)), values.end());
  const int local = LocalRegionIndex(h.world);
  for (const BindingValue& value : values) {
    if (const CUnitList* listed = value.As<CUnitList>()) {
      EXPECT_EQ(listed->rec.owner, local);
      EXPECT_EQ(listed->rec.flags & (unit_flags::kCarried | unit_flags::kStructure), 0u);
    }
  }
  EXPECT_EQ(h.ui.unitGroups[7].unitCount, 1);
  EXPECT_EQ(h.ui.unitGroups[7].branch, unit->rec.branch);
}

// 2010: the selected units while a selection is in force, else the player's units; an empty slot
// takes the first picked row's unit.
TEST_F(UnitOrderActions, TheSelectionListShowsTheSelectionElseThePlayersUnits) {
  h.Write({.name = "T_SELROW"});
  h.Write({.name = "T_SEL",
           .objects = {{.name = "LIST",
                        .bindings = {0, 0, 0, kUnitSlot},
                        .userText = "T_SELROW",
                        .type = gui_type::kListBox,
                        .flags = 0,
                        .display = 2010}}});
  h.Open("T_SEL");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_SEL", "LIST"));
  const auto units = [&] {
    h.Find("T_SEL")->RefreshContent();
    std::vector<const CUnitList*> listed;
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      if (const CUnitList* u = row->BoundValue().As<CUnitList>()) listed.push_back(u);
    return listed;
  };
  h.ui.SelectUnit(unit->rec.id, true, false);
  EXPECT_EQ(units(), std::vector<const CUnitList*>{unit});
  h.ui.ClearSelection();
  EXPECT_GT(units().size(), 1u) << "the player's units";

  h.ui.slotValues[kUnitSlot] = BindingValue::Number(0);
  list.SelectRow(list.FirstRow(), false, false, false);
  h.Find("T_SEL")->RefreshContent();
  EXPECT_EQ(h.ui.slotValues[kUnitSlot], list.GetFirstSelectedData());
}

// Double clicks on a unit list's rows: the detail popups, the map centred, the unit selected.
TEST_F(UnitOrderActions, DoubleClicksOnUnitRows) {
  h.Write({.name = "T_ROWS",
           .objects = {{.name = "UNITS", .action = 1693, .type = gui_type::kListBox, .flags = 0},
                       {.name = "TYPES", .action = 397, .type = gui_type::kListBox, .flags = 0},
                       {.name = "PICK", .action = 1756, .type = gui_type::kListBox, .flags = 0},
                       {.name = "MISSIONS", .action = 1778, .type = gui_type::kListBox, .flags = 0},
                       {.name = "ENTRIES", .action = 934, .type = gui_type::kListBox, .flags = 0},
                       {.name = "STACK", .action = 1926, .type = gui_type::kListBox, .flags = 0}}});
  h.Open("T_ROWS");
  const auto fill = [&](const char* name, const BindingValue& value) {
    auto& list = dynamic_cast<Coblistbox&>(h.Object("T_ROWS", name));
    list.AddTextRow("row", value, 0, 0, false, true);
    list.SelectRow(list.FirstRow(), false, false, false);
  };
  fill("UNITS", BindingValue::Reference(unit));
  fill("TYPES", BindingValue::Number(21));
  fill("PICK", BindingValue::Reference(unit));
  fill("MISSIONS", BindingValue::Number(4));
  CResearchList entry;  // a region's build entry of unit type 33
  entry.rec.kind = item_kind::kUnitType;
  entry.rec.itemIndex = 33;
  fill("ENTRIES", BindingValue::Reference(&entry));
  fill("STACK", BindingValue::Reference(unit));
  // The screen hears of the double click on the list whose row is picked.
  const auto doubleClick = [&](const char* name) { h.Find("T_ROWS")->OnObjectDoubleClick(&h.Object("T_ROWS", name)); };

  SetViewCenter(h.world, 1, 1);
  doubleClick("UNITS");
  EXPECT_TRUE(h.IsOpen("POP_UNIT"));
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(unit->rec.typeNumber));
  EXPECT_EQ(h.ui.SelectedHex(), hex) << "centred on the unit";
  doubleClick("TYPES");
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(21));
  doubleClick("MISSIONS");
  EXPECT_TRUE(h.IsOpen("POP_MIS"));
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(4));
  doubleClick("ENTRIES");
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(33));
  doubleClick("PICK");
  EXPECT_EQ(h.ui.unitSelection.Selection(), std::vector<uint32_t>{unit->rec.id});
  h.gui.ClosePopups();
  doubleClick("STACK");
  EXPECT_TRUE(h.IsOpen("POP_UNIT")) << "the unit popup's row";
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(unit->rec.typeNumber));

  // A row whose unit died shows nothing.
  h.gui.ClosePopups();
  h.ui.slotValues[8] = BindingValue::Number(0);
  h.world.RetireUnit(*unit);
  doubleClick("UNITS");
  EXPECT_FALSE(h.IsOpen("POP_UNIT"));
  EXPECT_EQ(h.ui.slotValues[8], BindingValue::Number(0));
}

// An order posted to a unit that is dead by the order's due tick changes nothing on either machine,
// and the two worlds stay equal.
TEST(OrderToAGoneUnit, DoesNothingAtItsDueTick) {
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 56};
  CWorld& host = pair.host();
  uint32_t id = 0;
  const int local = LocalRegionIndex(host);
  host.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == local && unit.Position() != 0) id = unit.rec.id;
    return id == 0;
  });
  ASSERT_NE(id, 0u);
  CUnitList& unit = *host.FindUnitById(id);
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(host, code::kIssueMoveOrder, local);
  command->rec.arg0 = unit.Position() + 1;
  command->rec.arg1 = static_cast<int32_t>(id);
  command->rec.arg2 = 1;
  command->rec.byte0 = 255;
  CGameCommand::Post(host, std::move(command), true);
  // Dead on both machines before the order is due.
  for (CWorld* world : {&pair.host(), &pair.peer()}) world->RetireUnit(*world->FindUnitById(id));
  const uint32_t start = LoadCurrentTick(host);
  EXPECT_EQ(pair.RunTicksTo(start + 2 * pair.tickWindow()), "");
  EXPECT_EQ(host.FindUnitById(id), nullptr);
}

}  // namespace unit_order_actions_test
