// The action dispatch of the game screens: the context an object's binding bytes resolve to, the
// screens its text opens, the exit after the body, and what bad input does.
#include "screens/object_action.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "gui/platform_object.h"
#include "platform/window_messages.h"
#include "regions/dip_offer.h"
#include "screens/save_actions.h"
#include "screens/session_actions.h"
#include "shell_support/screen_harness.h"
#include "support/world_units.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/world_digest.h"

namespace object_action_test {

constexpr const char* kPanel = "T_ACT";

class ObjectAction : public ::testing::Test {
 protected:
  ObjectAction() : savedOptions_(Options()) {
    local = h.world.localRegion->regionNumber;
    for (int number = 1; number <= h.world.HighestSlot(); ++number)
      if (number != local && h.world.PlayerRegion(number) != nullptr) others.push_back(number);
  }

  CRegion& Region(int number) { return *h.world.PlayerRegion(number); }

  // One object on a fresh panel screen, resolved as its activation resolves it.
  // (A screen file is read once: each object gets a screen of its own.)
  ActionContext Resolve(FixtureObject object) {
    object.name = "O";
    const std::string name = last = Fresh();
    h.Write({.name = name, .objects = {object}, .rootValue = 5});
    CHap& screen = h.Open(name, BindingValue::Number(1));
    ActionContext context{h.ui, h.world, screen, h.Object(name, "O")};
    ResolveActionContext(context);
    return context;
  }
  std::string Fresh() { return "T_" + std::to_string(++screens_); }
  // The actions resolved here may flip the player's switches: the next test starts from the same.
  ~ObjectAction() override { Options() = savedOptions_; }

  ScreenHarness h;
  int local = 0;
  std::vector<int> others;  // the sample game's other regions
  std::string last;         // the screen of the object resolved last

 private:
  int screens_ = 0;
  const GameOptions savedOptions_;
};

TEST_F(ObjectAction, BindingCodesResolveTheContext) {
  ASSERT_GE(others.size(), 3u);
  const int focus = others[0], vassal = others[1], overlord = others[2];
  // A region whose parent is another player's region deals through that region; one whose parent
  // is the local player's deals for itself.
  Region(vassal).parentRegion = Region(overlord).regionId;
  Region(focus).parentRegion = h.world.localRegion->regionId;
  h.ui.focusRegion = static_cast<uint32_t>(focus);
  h.ui.slotValues[99] = BindingValue::Number(17);
  h.ui.slotValues[4] = BindingValue::Number(vassal);

  struct Case {
    const char* what;
    std::array<uint8_t, 4> bytes;
    int32_t value;
    int32_t number;  // boundNumber
    int region;      // boundRegion's number
    int other;       // otherRegion
    int slot;
  };
  const Case cases[] = {
      {"value code 0: the object's value", {0, 0, 9, 3}, 12, 12, local, focus, 3},
      {"a slot byte above 99 uses slot 99", {0, 1, 9, 150}, 0, 17, local, focus, 99},
      {"value code 10: the local region", {0, 10, 9, 0}, 0, local, local, focus, 0},
      {"value code 11: the focus region", {1, 11, 9, 0}, 0, focus, focus, focus, 0},
      {"value code 1: the slot's value", {0, 1, 9, 4}, 0, vassal, local, focus, 4},
      {"value code 20: the focus region's overlord, none here", {0, 20, 9, 0}, 0, focus, local, focus, 0},
      {"region code 8: the focus region without an overlord", {8, 0, 9, 0}, 0, 0, focus, focus, 0},
      {"value codes 'a' and 'c': root value and open parameter", {0, 'a', 9, 0}, 0, 5, local, focus, 0},
      {"", {0, 'c', 9, 0}, 0, 1, local, focus, 0},
      // The state refresh makes region code 7 code 8 on a screen opened with a parameter.
      {"region code 7 on a screen opened with a parameter", {7, 0, 9, 0}, 0, 0, focus, focus, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ActionContext context = Resolve({.bindings = c.bytes, .value = c.value});
    EXPECT_EQ(context.boundNumber, c.number);
    ASSERT_NE(context.boundRegion, nullptr);
    EXPECT_EQ(context.boundRegion->regionNumber, c.region);
    EXPECT_EQ(context.otherRegion, c.other);
    EXPECT_EQ(context.slot, c.slot);
    EXPECT_TRUE(context.refresh);
    EXPECT_FALSE(context.keepPopupOpen);
  }

  h.Hold({VK_SHIFT});
  EXPECT_TRUE(Resolve({}).shiftDown);
  h.Hold({});

  // Region code 20 takes the bound number as a region id; the vassal's overlord is the region dealt
  // with in its place.
  ActionContext byId = Resolve({.bindings = {20, 0, 9, 0}, .value = Region(vassal).regionId});
  EXPECT_EQ(byId.boundRegion, &Region(vassal));
  EXPECT_EQ(byId.otherRegion, overlord);
  // The focus region whose parent is the local player's region has no overlord here.
  h.ui.focusRegion = static_cast<uint32_t>(vassal);
  EXPECT_EQ(Resolve({.bindings = {8, 0, 9, 0}}).boundRegion, &Region(overlord));
  EXPECT_EQ(Resolve({.bindings = {0, 20, 9, 0}}).boundNumber, overlord);
  EXPECT_EQ(h.ui.lastOpenParam, BindingValue::Number(1));
  // A focus region without a record: the local region binds.
  h.ui.focusRegion = 200;
  EXPECT_EQ(Resolve({.bindings = {1, 0, 9, 0}}).boundRegion, h.world.localRegion);
  EXPECT_NE(byId.editedOffer, nullptr);
  EXPECT_EQ(byId.editedOfferItems, &byId.editedOffer->requested) << "open parameter 1: the requested items";
}

TEST_F(ObjectAction, HexAndUnitCodesNameTheirOwners) {
  ASSERT_FALSE(others.empty());
  HexCell* foreign = nullptr;
  for (uint32_t cell = 0; cell < h.world.map.CellCount() && foreign == nullptr; ++cell)
    if (h.world.map.Cell(cell)->LoadOwner() == others[0]) foreign = h.world.map.Cell(cell);
  ASSERT_NE(foreign, nullptr);
  h.ui.selectedHexCell = foreign;
  const ActionContext owner = Resolve({.bindings = {3, 18, 0, 0}});
  EXPECT_EQ(owner.boundRecord.As<HexCell>(), foreign);
  EXPECT_EQ(owner.boundNumber, others[0]);
  EXPECT_EQ(owner.boundRegion->regionNumber, others[0]);
  // Without a selected hex the owner's source is missing: the local region.
  h.ui.selectedHexCell = nullptr;
  EXPECT_EQ(Resolve({.bindings = {3, 18, 0, 0}}).boundRegion, h.world.localRegion);

  std::vector<CUnitList*> units = UnitsOf(h.world);
  ASSERT_FALSE(units.empty());
  h.ui.slotValues[2] = BindingValue::Reference(units.front());
  const ActionContext unit = Resolve({.bindings = {12, 15, 9, 2}});
  EXPECT_EQ(unit.boundPointer.As<CUnitList>(), units.front());
  EXPECT_EQ(unit.boundRegion->regionNumber, units.front()->rec.owner);
}

// A value read from a screen file is a number however large: 70,000 names no record and no item.
TEST_F(ObjectAction, AFileValueIsNeverTakenForARecord) {
  const ActionContext context = Resolve({.action = 154, .bindings = {0, 0, 0, 0}, .value = 70000});
  EXPECT_EQ(context.boundNumber, 70000);
  EXPECT_TRUE(context.itemEntry.IsNumber());
  EXPECT_EQ(context.boundItem, nullptr);
  h.Activate(last, "O");  // and its action runs without touching one
  EXPECT_TRUE(h.TakeRefresh());
}

TEST_F(ObjectAction, TheExitRefreshesAndClosesPopupMenus) {
  struct Case {
    int32_t action;
    bool popupMenu;
    bool refresh;
    bool staysOpen;
  };
  const Case cases[] = {
      {1, false, false, true},  {154, false, true, true}, {2175, false, true, true}, {2498, false, false, true},
      {-3, false, false, true}, {154, true, true, false}, {159, true, true, true},   {1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << (c.popupMenu ? " on a popup menu" : ""));
    const std::string menu = Fresh();
    h.Write({.name = menu, .objects = {{.name = "B", .action = c.action}}, .popupMenu = c.popupMenu});
    h.OpenPopup(menu);
    h.TakeRefresh();
    h.Click(menu, "B");
    EXPECT_EQ(h.TakeRefresh(), c.refresh);
    EXPECT_EQ(h.IsOpen(menu), c.staysOpen);
    h.gui.ClosePopups();
  }
}

TEST_F(ObjectAction, TheExitWritesTheSlotBack) {
  h.Write({.name = kPanel,
           .objects = {{.name = "L",
                        .action = 154,
                        .bindings = {0, 0, 0, 6},
                        .type = gui_type::kListBox,
                        .flags = object_flags::kRadio}}});
  h.Open(kPanel);
  auto& list = dynamic_cast<Coblistbox&>(h.Object(kPanel, "L"));
  list.AddTextRow("row", BindingValue::Number(8), 0, 0, false, true);
  h.PickRow(kPanel, "L", BindingValue::Number(8));
  EXPECT_EQ(h.ui.slotHasRow[6], 1);
  list.Clear(false);
  h.Activate(kPanel, "L");
  EXPECT_EQ(h.ui.slotHasRow[6], 0);

  // What a body leaves in the slot's value and word goes back to the slot; a hidden list box leaves
  // the row flag alone.
  ActionContext context{h.ui, h.world, *h.Find(kPanel), list};
  ResolveActionContext(context);
  context.slotValue = BindingValue::Reference(&list);
  context.slotWord = 12;
  h.ui.slotHasRow[6] = 1;
  list.state |= object_state::kHidden;
  FinishAction(context);
  EXPECT_EQ(h.ui.slotValues[6], BindingValue::Reference(&list));
  EXPECT_EQ(h.ui.slotWords[6], 12u);
  EXPECT_EQ(h.ui.slotHasRow[6], 1);
}

TEST_F(ObjectAction, AnObjectsTextOpensTheScreensItNames) {
  h.Write({.name = "T_ONE"});
  h.Write({.name = "T_TWO", .defaultScreen = "HOLDER", .defaultObject = "SIDE"});
  h.Write({.name = kPanel,
           .objects = {{.name = "OPEN", .action = 1, .value = 7, .userText = "T_ONE, NOSUCH, T_TWO"},
                       {.name = "MENU", .action = 16, .userText = "T_ONE", .type = gui_type::kDdBitmap},
                       {.name = "LIST", .action = 1, .userText = "T_ONE", .type = gui_type::kListBox}},
           .rootValue = 42});
  h.Open(kPanel);

  // A list box's text and the text that action 16 reads itself open nothing.
  h.Activate(kPanel, "LIST");
  h.Activate(kPanel, "MENU");
  EXPECT_FALSE(h.IsOpen("T_ONE"));
  h.TakeRefresh();

  // The missing screen is skipped; the others open with the object's value and the root value.
  h.Click(kPanel, "OPEN");
  for (const char* name : {"T_ONE", "T_TWO"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(h.IsOpen(name));
    EXPECT_EQ(h.Find(name)->openParam, BindingValue::Number(7));
    EXPECT_EQ(h.Find(name)->GetRootValue(), BindingValue::Number(42));
  }
  EXPECT_FALSE(h.TakeRefresh()) << "action 1 has no body";

  // A hot key runs the same dispatch: its text opens the screen.
  h.Write({.name = "T_KEY", .defaultScreen = "HOLDER", .defaultObject = "SIDE"});
  h.HotKey(1, 3, "T_KEY");
  EXPECT_TRUE(h.IsOpen("T_KEY"));
  EXPECT_EQ(h.Find("T_KEY")->openParam, BindingValue::Number(3));
}

TEST_F(ObjectAction, AHoverActivationOpensOnlyScreensFreeToOpen) {
  h.Write({.name = "T_HELD", .defaultScreen = "HOLDER", .defaultObject = "SIDE"});
  h.Write({.name = "T_FREE"});
  h.Write({.name = kPanel, .objects = {{.name = "HOVER", .action = 1, .userText = "T_HELD, T_FREE"}}});
  h.Open(kPanel);
  h.Find("T_HELD")->hapFlags |= hap_flags::kHandlerMark;
  Platform().hoverActivation = true;
  h.Activate(kPanel, "HOVER");
  Platform().hoverActivation = false;
  EXPECT_FALSE(h.IsOpen("T_HELD"));
  EXPECT_TRUE(h.IsOpen("T_FREE"));
}

TEST_F(ObjectAction, NothingRunsWhileTheHandlersAreStoppedOrWithoutAnObject) {
  h.Write({.name = "T_ONE"});
  h.Write(
      {.name = kPanel,
       .objects = {
           {.name = "B", .action = 154, .bindings = {0, 0, 0, 2}, .userText = "T_ONE", .type = gui_type::kDdBitmap}}});
  h.Open(kPanel);
  h.TakeRefresh();
  Platform().screenState = 6;
  h.Click(kPanel, "B");
  EXPECT_FALSE(h.IsOpen("T_ONE"));
  EXPECT_FALSE(h.TakeRefresh());
  // Nor for no object at all.
  Platform().screenState = 3;
  h.Find(kPanel)->OnObjectAction(nullptr);
  EXPECT_FALSE(h.TakeRefresh());
}

// Every action id clicked while a multiplayer game runs on the sample game changes nothing of the
// game: what a peer's actions change reaches the others only as commands, so no body writes the
// world itself (the session's rules, the speed and the map's header stay as they are), and none
// built yet posts a command. The session actions are left out: they reset, begin, save and leave
// games and host or join sessions by design (tests/screens/session_actions_test.cpp), and so are the
// menu's ways into the single-player and campaign lobbies.
TEST_F(ObjectAction, NoActionChangesTheWorldOutsideCommands) {
  h.Write({.name = kPanel, .objects = {{.name = "B", .bindings = {0, 1, 0, 0}}}});
  h.Open(kPanel);
  h.gui.mode = CGuiManager::kModeGame;
  h.world.Net().multiplayer = true;
  Cobjects& button = h.Object(kPanel, "B");
  // The session's actions, and the selected hex's commands (the harness's game has a hex selected),
  // whose posts are their purpose (unit_order_actions_test.cpp).
  std::set<int32_t> sessionActions = {1789, 2200, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1884, 1885};
  for (const BodyEntry& entry : SessionActionBodies()) sessionActions.insert(entry.actionId);
  // The game-file popup's actions leave, save and load the game, as the session's do.
  for (const BodyEntry& entry : SaveActions()) sessionActions.insert(entry.actionId);
  // The region's command numbers are used up, so that every command an action posts is refused:
  // what remains is what the actions change beside their commands.
  h.world.localRegion->commandSequence = kLastSequenceCounter;
  const uint64_t before = BuildWorldDigest(h.world).Hash();
  for (int32_t action = -1; action <= kLastActionId + 1; ++action) {
    if (sessionActions.count(action) != 0) continue;
    button.action = action;
    h.Click(kPanel, "B");
  }
  EXPECT_EQ(BuildWorldDigest(h.world).Hash(), before);
  EXPECT_TRUE(h.sink.TakeCommands().empty());
  EXPECT_TRUE(h.sink.TakeSysCommands().empty());
  h.world.Net().multiplayer = false;
  h.gui.mode = CGuiManager::kModeMenu;
}

}  // namespace object_action_test
