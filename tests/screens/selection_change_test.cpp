// The selection-change handler through the screens: a picked row, a moved slide bar, a changed
// check or group and an edited text each store what their action id says; the exit writes the slot
// back, refreshes for a body or a slide bar and leaves a popup menu open; indexes from a screen are
// bounded and texts cut to their fields; the lobby's scenario and region picks load the game once.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/platform_object.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/session_selection_bodies.h"
#include "shell_support/screen_harness.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_current_folder.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"

namespace selection_change_test {

namespace id = session_selection;

constexpr char kScreen[] = "T_PICK";

// How a case changes its object: a list's row picked, a slide bar moved, a group's member or an
// edit field's text.
enum class Kind { kList, kSlider, kGroup, kEdit };

class SelectionChange : public testing::Test {
 protected:
  SelectionChange() {
    h.Write({.name = kScreen,
             .objects = {{.name = "L", .type = gui_type::kListBox, .flags = 0},
                         {.name = "S", .type = gui_type::kSlideBar, .flags = 0},
                         {.name = "G", .flags = 0},
                         {.name = "E", .type = gui_type::kEdit, .flags = 0, .textLength = 300}}});
    h.Write({.name = "T_MENU", .objects = {{.name = "G", .flags = 0}}, .popupMenu = true});
    h.Open(kScreen);
  }
  ~SelectionChange() override {
    Options() = savedOptions;
    App() = savedApp;
    h.ui.Net().playerName = savedNames.playerName;
    h.ui.Net().sessionName = savedNames.sessionName;
  }

  Coblistbox& List() { return dynamic_cast<Coblistbox&>(h.Object(kScreen, "L")); }
  Cobslidebar& Slider() { return dynamic_cast<Cobslidebar&>(h.Object(kScreen, "S")); }

  // A row of that value, text, carried text and group picked as a click picks it: the list's owner
  // hears of the selection.
  void PickRow(int32_t action, int32_t value, const std::string& text = "row", const std::string& carried = {},
               int32_t group = 0) {
    Coblistbox& list = List();
    list.action = action;
    Cobstring* row = list.AddTextRowCopy(text.c_str(), BindingValue::Number(value), group, 0, false, true);
    row->SetUserText(carried);
    list.SelectRow(row, false, false, true);
  }

  void Change(Kind kind, int32_t action, int32_t objectValue, int32_t value, float scaled, const std::string& text) {
    switch (kind) {
      case Kind::kList:
        PickRow(action, value, text);
        return;
      case Kind::kSlider: {
        Cobslidebar& bar = Slider();
        bar.action = action;
        bar.udef = objectValue;
        bar.iMax = 100;
        bar.position = scaled / 100.0f;
        h.ChangeSelection(kScreen, "S");
        return;
      }
      case Kind::kGroup: {
        Cobjects& group = h.Object(kScreen, "G");
        group.action = action;
        group.udef = objectValue;
        group.flags |= object_flags::kGroup;
        group.groupValue = value;
        h.ChangeSelection(kScreen, "G");
        return;
      }
      case Kind::kEdit: {
        Cobjects& edit = h.Object(kScreen, "E");
        edit.action = action;
        edit.SetText(text.c_str(), false);
        h.ChangeSelection(kScreen, "E");
        return;
      }
    }
  }

  GameOptions savedOptions = Options();
  CApp savedApp = App();
  ScreenHarness h;
  const NetSessionSettings savedNames = h.ui.Net();
};

// Each id of the lobby and the menus alone: the object changed and what it stored.
TEST_F(SelectionChange, EachSessionIdStoresWhatItShould) {
  const std::string longText(120, 'n');
  struct Case {
    const char* what;
    int32_t action;
    Kind kind;
    int32_t objectValue;  // obUdef: which entry of a list of settings
    int32_t value;        // the row's or the group's value
    float scaled;         // the slide bar's scaled value
    std::string text;     // the row's or the edit field's text
    std::function<void(ScreenHarness&)> check;
  };
  const SessionSettings& s = h.world.sessionSettings;
  const GameOptions& o = Options();
  const Case cases[] = {
      {"victory kind", id::kVictoryKind, Kind::kList, 0, 13, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.victoryType, 3); }},
      {"picked name, cut", id::kPickedGameName, Kind::kList, 0, 1, 0, longText,
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.chosenGameName, std::string(99, 'n')); }},
      {"typed name, cut and chosen", id::kTypedGameName, Kind::kEdit, 0, 0, 0, longText,
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.chosenGameName, std::string(99, 'n'));
         EXPECT_TRUE(h.ui.gameNameChosen);
       }},
      {"volume", id::kVolume, Kind::kSlider, 1, 0, 0.5f, "",
       [&](ScreenHarness&) { EXPECT_FLOAT_EQ(o.volumes[1], 0.5f); }},
      {"news level", id::kNewsLevel, Kind::kSlider, 3, 0, 40.0f, "",
       [&](ScreenHarness&) { EXPECT_EQ(o.showLevels[3], 40); }},
      {"short text, cut", id::kShortText, Kind::kEdit, 0, 0, 0, "Admiral of the Marrow Sea",
       [&](ScreenHarness&) { EXPECT_EQ(o.shortText, "Admiral of the"); }},
      {"player name", id::kPlayerName, Kind::kEdit, 0, 0, 0, "Captain",
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.Net().playerName, "Captain"); }},
      {"session name, cut", id::kSessionName, Kind::kEdit, 0, 0, 0, std::string(280, 's'),
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.Net().sessionName, std::string(259, 's')); }},
      {"host list pick is the entry joined", id::kHostListPick, Kind::kList, 0, 7, 0, "",
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.optionListValue, 7u);
         EXPECT_EQ(h.ui.selectedHostEntry, 7u);
       }},
      {"option row", id::kOptionRow, Kind::kList, 0, 5, 0, "",
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.selectedRowValue, 5u); }},
      {"option choice marks the rules changed", id::kOptionChoice, Kind::kGroup, 0, 1, 0, "",
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.optionChoice, 1u);
         EXPECT_EQ(h.ui.optionFlags & 0x40u, 0x40u);
         EXPECT_EQ(h.ui.lobbyGameFlags, lobby_game_flags::kRulesChanged);
       }},
      {"AI activity", id::kDifficulty, Kind::kGroup, 2, 3, 0, "",
       [&](ScreenHarness&) {
         EXPECT_EQ(s.difficulty[2], 3);
         EXPECT_EQ(o.difficultyFollowers[1], 3);
       }},
      {"difficulty", id::kDifficulty, Kind::kGroup, 0, 4, 0, "",
       [&](ScreenHarness&) {
         EXPECT_EQ(s.difficulty[0], 4);
         EXPECT_EQ(o.difficulty, 4);
       }},
      {"resources", id::kResources, Kind::kGroup, 0, 4, 0, "",
       [&](ScreenHarness&) {
         EXPECT_EQ(s.resources, 4);
         EXPECT_EQ(o.resources, 4);
       }},
      {"initial funds", id::kInitialFunds, Kind::kGroup, 0, 1, 0, "",
       [&](ScreenHarness&) {
         EXPECT_EQ(s.initialFunds, 1);
         EXPECT_EQ(o.initialFunds, 1);
       }},
      {"unit set-up", id::kUnitInit, Kind::kGroup, 0, 2, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.unitInitSetting, 2); }},
      {"length in half years", id::kGameLength, Kind::kGroup, 0, 3, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.gameLength, 18); }},
      {"length in years", id::kGameLength, Kind::kGroup, 0, 6, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.gameLength, 48); }},
      {"approval effect", id::kApprovalEffect, Kind::kGroup, 0, 2, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.approvalEffect, 2); }},
      {"relations effect", id::kRelationsEffect, Kind::kGroup, 0, 1, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.relationsEffect, 1); }},
      {"random events", id::kRandomEvents, Kind::kGroup, 0, 3, 0, "",
       [&](ScreenHarness&) { EXPECT_EQ(s.randomEvents, 3); }},
      {"a group's screen size", id::kDisplaySize, Kind::kGroup, 0, 4, 0, "",
       [](ScreenHarness&) {
         EXPECT_EQ(App().displayWidth, 1280);
         EXPECT_EQ(App().displayHeight, 800);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.TakeRefresh();
    Change(c.kind, c.action, c.objectValue, c.value, c.scaled, c.text);
    c.check(h);
    EXPECT_TRUE(h.TakeRefresh());
  }
}

// A news preset sets the first three levels: 4 shows every item, any other value steps by 11.
TEST_F(SelectionChange, TheNewsPresetSetsTheFirstThreeLevels) {
  Options().showLevels = {21, 21, 21, 50};
  Change(Kind::kGroup, id::kNewsLevelPreset, 0, 2, 0, "");
  EXPECT_EQ(Options().showLevels, (std::array<int32_t, 4>{22, 22, 22, 50}));
  Change(Kind::kGroup, id::kNewsLevelPreset, 0, 4, 0, "");
  EXPECT_EQ(Options().showLevels, (std::array<int32_t, 4>{0, 0, 0, 50}));
}

// Which entry of a setting list an object names comes from its screen: one outside the list
// changes nothing.
TEST_F(SelectionChange, AnEntryOutsideItsSettingListChangesNothing) {
  struct Case {
    int32_t action;
    Kind kind;
    int32_t entry;
  } cases[] = {{id::kDifficulty, Kind::kGroup, 3}, {id::kDifficulty, Kind::kGroup, -1},
               {id::kVolume, Kind::kSlider, 16},   {id::kVolume, Kind::kSlider, -2},
               {id::kNewsLevel, Kind::kSlider, 4}, {id::kNewsLevel, Kind::kSlider, 1 << 30}};
  const GameOptions before = Options();
  const SessionSettingsRecord settings = h.world.sessionSettings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Change(c.kind, c.action, c.entry, 9, 9.0f, "");
    EXPECT_TRUE(Options() == before);
    EXPECT_EQ(
        std::memcmp(&settings, static_cast<const SessionSettingsRecord*>(&h.world.sessionSettings), sizeof settings),
        0);
  }
}

// The exit: a slide bar always refreshes, another object only when its id has a body; an id
// without one changes nothing; a popup menu stays open; nothing runs while the handlers stop.
TEST_F(SelectionChange, TheExitRefreshesForABodyOrASlideBarAndLeavesPopupsOpen) {
  const std::array<BindingValue, GameInterfaceRecord::kBindingSlots> slots = h.ui.slotValues;
  Change(Kind::kSlider, 0, 0, 0, 30.0f, "");
  EXPECT_TRUE(h.TakeRefresh()) << "a slide bar without a body";
  Change(Kind::kGroup, 0, 0, 3, 0, "");
  EXPECT_FALSE(h.TakeRefresh()) << "a group without a body";
  EXPECT_EQ(h.ui.slotValues, slots);

  h.OpenPopup("T_MENU");
  Cobjects& member = h.Object("T_MENU", "G");
  member.action = id::kOptionRow;
  h.ChangeSelection("T_MENU", "G");
  EXPECT_TRUE(h.IsOpen("T_MENU"));
  EXPECT_TRUE(h.TakeRefresh());

  Platform().screenState = 6;
  h.ui.selectedRowValue = 0;
  PickRow(id::kOptionRow, 8);
  Platform().screenState = 3;
  EXPECT_EQ(h.ui.selectedRowValue, 0u);
  EXPECT_FALSE(h.TakeRefresh());
}

// The slot the list is bound to takes the row's value and knows whether the list has a row.
TEST_F(SelectionChange, TheSlotTakesTheRowAndItsHasRowFlag) {
  Coblistbox& list = List();
  list.udefxc[3] = 150;  // beyond the slots: the last one
  PickRow(397, 42);
  EXPECT_EQ(h.ui.slotValues[99], BindingValue::Number(42));
  EXPECT_EQ(h.ui.slotHasRow[99], 1);
  list.SelectRow(nullptr, false, false, true);
  EXPECT_EQ(h.ui.slotValues[99], BindingValue::Number(0));
  EXPECT_EQ(h.ui.slotHasRow[99], 0);
}

// The player slot (value code 19) binds nothing for a selection change, unlike for an activation.
TEST_F(SelectionChange, ThePlayerSlotCodeBindsNothing) {
  h.ui.selectedPlayerSlot = 5;
  Cobjects& group = h.Object(kScreen, "G");
  group.udefxc[1] = 19;
  Change(Kind::kGroup, 2268, 0, 0, 0, "");
  EXPECT_EQ(h.ui.selectedTechnology, 0);
  group.udefxc[1] = 0;
  Change(Kind::kGroup, 2268, 9, 0, 0, "");
  EXPECT_EQ(h.ui.selectedTechnology, 9);
}

// The lobby's road: the scenario picked loads once, again only after the rules changed; the region
// picked becomes the player's and the one the game begins with.
TEST_F(SelectionChange, TheScenarioLoadsOnceAndTheRegionPickedIsThePlayers) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  h.world.mapInfo = {};
  PickRow(id::kScenarioPick, 1, "Marrowsea", "Marrowsea.Scenario");
  EXPECT_EQ(h.world.mapInfo.MapName(), "Marrowsea");
  EXPECT_EQ(h.ui.chosenGameName, "Marrowsea");
  ASSERT_NE(h.world.mapInfo.flags & map_info_flags::kStarted, 0u) << "loaded";

  h.world.mapInfo.flags = 0;
  PickRow(id::kScenarioPick, 1, "Marrowsea", "Marrowsea.Scenario");
  EXPECT_EQ(h.world.mapInfo.flags, 0u) << "the same scenario under the same rules stays";

  Change(Kind::kGroup, id::kOptionChoice, 0, 1, 0, "");
  PickRow(id::kScenarioPick, 1, "Marrowsea", "Marrowsea.Scenario");
  EXPECT_NE(h.world.mapInfo.flags & map_info_flags::kStarted, 0u) << "changed rules load it again";
  EXPECT_EQ(h.ui.lobbyGameFlags & lobby_game_flags::kRulesChanged, 0u);

  const int other = h.world.localRegion->regionNumber == 1 ? 2 : 1;
  PickRow(id::kRegionPick, other);
  EXPECT_EQ(h.ui.focusRegion, static_cast<uint32_t>(other));
  EXPECT_EQ(h.world.localRegion, h.world.PlayerRegion(other));
  EXPECT_EQ(h.world.gameState.localSlot, other);
  EXPECT_EQ(h.world.sessionSettings.defaultRegion, h.world.PlayerRegion(other)->regionId);
}

// A network lobby lists the games of "MULTIPLAYER\\": the one picked there loads from that folder,
// as it does on every machine of the session (a single-player lobby's from "SCENARIO\\").
TEST_F(SelectionChange, AScenarioPickedInANetworkLobbyLoadsFromItsFolder) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  RecordingGameShellPort port;
  h.world.SetPort(&port);
  for (const auto& [kind, folder] :
       {std::pair{3, "MULTIPLAYER\\"}, std::pair{4, "MULTIPLAYER\\"}, std::pair{0, "SCENARIO\\"}}) {
    SCOPED_TRACE(kind);
    port.menuChoice.sessionKind = kind;
    h.world.mapInfo = {};
    PickRow(id::kScenarioPick, 1, "Marrowsea", "Marrowsea.Scenario");
    ASSERT_NE(h.world.mapInfo.flags & map_info_flags::kStarted, 0u) << "loaded";
    EXPECT_EQ(h.world.sessionSettings.scenarioFolder, folder);
    EXPECT_GT(h.world.HighestSlot(), 1);
  }
  h.world.SetPort(nullptr);
}

// The game list's pick names the game and tells a saved game by its row's group; alone nothing loads.
TEST_F(SelectionChange, TheGameListPickNamesTheGameAndLoadsNothingAlone) {
  h.world.mapInfo = {};
  PickRow(id::kGameListPick, 1, "Autumn", {}, 1);
  EXPECT_EQ(h.ui.chosenGameName, "Autumn");
  EXPECT_EQ(h.ui.lobbyGameFlags, lobby_game_flags::kSavedGamePicked);
  EXPECT_EQ(h.world.mapInfo.MapName(), "");
  PickRow(id::kGameListPick, 2, "Spring", {}, 0);
  EXPECT_EQ(h.ui.lobbyGameFlags, 0u);
}

}  // namespace selection_change_test

namespace selection_change_test {

// The ids that only store: into the slot (or its word), or into one of the controller's fields.
TEST_F(SelectionChange, EachStoreIdStoresWhatItShould) {
  struct Case {
    const char* what;
    int32_t action;
    Kind kind;
    int32_t value;
    std::string text;
    std::function<void(ScreenHarness&)> before;
    std::function<void(ScreenHarness&)> check;
  };
  const auto slot = [](ScreenHarness& h) { return h.ui.slotValues[0]; };
  const Case cases[] = {
      {"a row into the slot",
       1605,
       Kind::kList,
       12,
       "",
       {},
       [&](ScreenHarness& h) { EXPECT_EQ(slot(h), BindingValue::Number(12)); }},
      {"a value into the slot",
       1963,
       Kind::kGroup,
       4,
       "",
       {},
       [&](ScreenHarness& h) { EXPECT_EQ(slot(h), BindingValue::Number(4)); }},
      {"the value and the row's group",
       865,
       Kind::kGroup,
       6,
       "",
       {},
       [&](ScreenHarness& h) {
         EXPECT_EQ(slot(h), BindingValue::Number(6));
         EXPECT_EQ(h.ui.slotWords[0], 0u) << "the group has no row";
       }},
      {"the dependent slots start over", 859, Kind::kGroup, 2, "",
       [](ScreenHarness& h) { h.ui.slotValues[9] = h.ui.slotValues[11] = BindingValue::Number(5); },
       [&](ScreenHarness& h) {
         EXPECT_EQ(slot(h), BindingValue::Number(2));
         EXPECT_EQ(h.ui.slotValues[9], BindingValue::Number(0));
         EXPECT_EQ(h.ui.slotValues[11], BindingValue::Number(0));
       }},
      {"a department row of 0 clears the slot", 810, Kind::kList, 0, "",
       [](ScreenHarness& h) { h.ui.slotValues[0] = BindingValue::Number(8); },
       [&](ScreenHarness& h) { EXPECT_EQ(slot(h), BindingValue::Number(0)); }},
      {"a department row keeps the slot", 810, Kind::kList, 3, "",
       [](ScreenHarness& h) { h.ui.slotValues[0] = BindingValue::Number(8); },
       [&](ScreenHarness& h) { EXPECT_EQ(slot(h), BindingValue::Number(8)); }},
      {"the name being edited, cut",
       1898,
       Kind::kEdit,
       0,
       std::string(280, 'u'),
       {},
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.nameEditBuffer, std::string(259, 'u')); }},
      {"the focus entry",
       177,
       Kind::kList,
       31,
       "",
       {},
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.focusEntry, BindingValue::Number(31)); }},
      {"the list view", 51, Kind::kGroup, 2, "", {}, [](ScreenHarness& h) { EXPECT_EQ(h.ui.listViewMode, 2u); }},
      {"the first panel value",
       647,
       Kind::kGroup,
       3,
       "",
       {},
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.panelValues[0], 3u); }},
      {"the last panel value",
       2319,
       Kind::kGroup,
       5,
       "",
       {},
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.panelValues[5], 5u); }},
      {"a sub-page's choice", 607, Kind::kGroup, 9, "", [](ScreenHarness& h) { h.ui.orderSubPage = 2; },
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.orderPageValues, (std::array<uint32_t, 4>{0, 0, 9, 0}));
       }},
      {"a sub-page outside the four keeps no choice", 607, Kind::kGroup, 9, "",
       [](ScreenHarness& h) { h.ui.orderSubPage = 7; },
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.orderPageValues, (std::array<uint32_t, 4>{})); }},
      {"a low order page is its sub-page",
       2070,
       Kind::kGroup,
       2,
       "",
       {},
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.orderPage, 2u);
         EXPECT_EQ(h.ui.orderSubPage, 2u);
       }},
      {"a high order page keeps the sub-page", 2070, Kind::kGroup, 6, "",
       [](ScreenHarness& h) { h.ui.orderSubPage = 1; },
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.orderPage, 6u);
         EXPECT_EQ(h.ui.orderSubPage, 1u);
       }},
      {"the next map click's order",
       1358,
       Kind::kList,
       6,
       "",
       {},
       [](ScreenHarness& h) { EXPECT_EQ(h.gui.pointerModes.pendingOrderKind, 6); }},
      {"the unit orders' row",
       1050,
       Kind::kList,
       4,
       "",
       {},
       [](ScreenHarness& h) { EXPECT_EQ(h.gui.pointerModes.pendingOrderKind, 4); }},
      {"a unit type row begins placing it", 808, Kind::kList, 12, "",
       [](ScreenHarness& h) { h.ui.SelectUnit(0, true, false); },
       [&](ScreenHarness& h) {
         EXPECT_EQ(slot(h), BindingValue::Number(12));
         EXPECT_EQ(h.gui.pointerModes.placementMode, 1);
         EXPECT_EQ(h.gui.pointerModes.placementUnitType, 12);
       }},
      {"a row of 0 ends the placement", 808, Kind::kList, 0, "", [](ScreenHarness& h) { h.ui.BeginUnitPlacement(12); },
       [](ScreenHarness& h) {
         EXPECT_EQ(h.gui.pointerModes.placementMode, 0);
         EXPECT_EQ(h.gui.pointerModes.placementUnitType, 0);
       }},
      {"the unit orders' row of 0 is the player's default", 1050, Kind::kList, 0, "",
       [](ScreenHarness&) { Options().unitOrderDefault = 3; },
       [](ScreenHarness& h) { EXPECT_EQ(h.gui.pointerModes.pendingOrderKind, 3); }},
      {"a new index row", 873, Kind::kList, 4, "", [](ScreenHarness& h) { h.ui.listColumn = 3; },
       [&](ScreenHarness& h) {
         EXPECT_EQ(h.ui.listColumn, 0u);
         EXPECT_EQ(slot(h), BindingValue::Number(4));
         EXPECT_EQ(h.ui.selectedIndex, 4);
       }},
      {"an index value",
       2066,
       Kind::kGroup,
       7,
       "",
       {},
       [&](ScreenHarness& h) {
         EXPECT_EQ(h.ui.selectedIndex, 7);
         EXPECT_EQ(slot(h), BindingValue::Number(7));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.ui.slotValues = {};
    h.ui.slotWords = {};
    h.ui.orderPageValues = {};
    if (c.before) c.before(h);
    Change(c.kind, c.action, 0, c.value, 0, c.text);
    c.check(h);
  }
}

// A region list's pick: the focus region moves to a region of the row and the column tells the
// player's own region from another.
TEST_F(SelectionChange, TheRegionListPickTellsThePlayersRegionFromAnother) {
  const int local = h.world.localRegion->regionNumber;
  const int other = local == 1 ? 2 : 1;
  PickRow(815, other);
  EXPECT_EQ(h.ui.focusRegion, static_cast<uint32_t>(other));
  EXPECT_EQ(h.ui.listColumn, 1u);
  PickRow(815, local);
  EXPECT_EQ(h.ui.focusRegion, static_cast<uint32_t>(local));
  EXPECT_EQ(h.ui.listColumn, 0u);
}

// A unit bound with hex code 3 gives the hex it stands on, and its owner the region; an activation
// binds no hex by that code and falls back on the player's region.
TEST_F(SelectionChange, AUnitBoundWithTheHexCodeGivesItsHex) {
  CUnitList* unit = nullptr;
  CRegion* owner = nullptr;
  h.world.ForEachUnit([&](CUnitList& u) {
    const HexCell* cell = h.world.map.CellAt(u.Position());
    CRegion* region = cell != nullptr && cell->owner != 0 ? h.world.PlayerRegion(cell->owner) : nullptr;
    if (u.IsLive() && region != nullptr && region != h.world.localRegion) {
      unit = &u;
      owner = region;
    }
    return unit == nullptr;
  });
  ASSERT_NE(unit, nullptr);
  h.ui.slotValues[0] = BindingValue::Reference(unit);
  Cobjects& group = h.Object(kScreen, "G");
  group.udefxc = {3, 15, 3, 0};  // the hex's owner, the slot's unit, the unit's hex, slot 0
  for (const bool selectionChange : {true, false}) {
    SCOPED_TRACE(selectionChange);
    ActionContext context{h.ui, h.world, *h.Find(kScreen), group};
    context.forSelectionChange = selectionChange;
    ResolveActionContext(context);
    if (selectionChange) {
      EXPECT_EQ(context.boundRecord, BindingValue::Reference(h.world.map.CellAt(unit->Position())));
      EXPECT_EQ(context.boundRegion, owner);
      EXPECT_EQ(context.editedOffer, nullptr) << "no offer drafted";
    } else {
      EXPECT_EQ(context.boundRecord, BindingValue());
      EXPECT_EQ(context.boundRegion, h.world.localRegion);
    }
  }
}

}  // namespace selection_change_test
