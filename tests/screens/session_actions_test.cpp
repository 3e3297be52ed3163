// The menus', lobby's and game frame's session actions through the screens: what each opens, posts,
// changes and asks of the program; the block reset that starts a game's set-up afresh; the popup
// menu's relay bounded to its rows; and the save name cut to what a save name holds.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "regions/conquest_choice.h"
#include "screens/game_interface.h"
#include "screens/session_actions.h"
#include "shell_support/loopback_peers.h"
#include "shell_support/recording_program_requests.h"
#include "shell_support/screen_harness.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/world.h"
#include "world/session_settings.h"

namespace session_actions_test {

namespace id = session_action;

using Names = std::vector<std::string>;

// The screens the actions open, each with one object, and the screen that holds the buttons.
void WriteScreens(ScreenHarness& h) {
  for (const char* name : {"FRAME", "LOB", "LOB_SCN", "LOB_MUL1", "POP_SCO", "POP_HOTKEY"})
    h.Write({.name = name, .objects = {{.name = "X", .action = 0}}});
  h.Write({.name = "T_SESSION",
           .objects = {{.name = "B"},
                       {.name = "C", .flags = object_flags::kActionOnClick, .state = object_state::kOn},
                       {.name = "E", .type = gui_type::kEdit, .flags = 0, .textLength = 100}}});
  h.Write({.name = "T_MENU", .objects = {{.name = "ROW"}}, .popupMenu = true});
}

// Sets the button's action, value and text, then clicks it.
void Press(ScreenHarness& h, int32_t action, int32_t value = 0, const std::string& text = {}) {
  Cobjects& button = h.Object("T_SESSION", "B");
  button.action = action;
  button.udef = value;
  button.SetUserText(text);
  h.Activate("T_SESSION", "B");
}

class SessionActions : public testing::Test {
 protected:
  SessionActions() {
    WriteScreens(h);
    h.ui.net = &peer.stage;
    h.Open("T_SESSION");
  }
  ~SessionActions() override { h.ui.net = nullptr; }

  // The screens of `names` that are open.
  Names OpenOf(const Names& names) {
    Names open;
    for (const std::string& name : names)
      if (h.IsOpen(name)) open.push_back(name);
    return open;
  }

  RecordingProgramRequests requests;
  ScreenHarness h;
  // The network object, joined to the harness's world as the program joins its own.
  RecordingPeer peer{"Tester", 0, &h.world};
  CNetStage& stage = peer.stage;
};

// Each id alone: the screens it opens, the requests it makes and what it changes.
TEST_F(SessionActions, EachActionOpensPostsAndChangesWhatItShould) {
  struct Case {
    const char* what;
    int32_t action;
    int32_t value;
    std::function<void(ScreenHarness&)> before;
    Names opened;     // among FRAME, LOB, LOB_SCN, POP_SCO, POP_HOTKEY
    Names requests;   // of the program
    std::vector<uint32_t> sysCodes;
    std::function<void(ScreenHarness&)> check;
  };
  const Names watched = {"FRAME", "LOB", "LOB_SCN", "POP_SCO", "POP_HOTKEY"};
  const Case cases[] = {
      {"the multiplayer menu saves the options", id::kMultiplayerMenu, 0, {}, {"LOB"}, {"SaveOptionsFile"}, {}, {}},
      {"leave the game", id::kLeaveGame, 0, {}, {}, {"LeaveGame"}, {}, {}},
      {"scores popup", id::kScoresPopup, 0, {}, {"POP_SCO"}, {}, {}, {}},
      {"hot keys popup", id::kHotKeysPopup, 0, {}, {"POP_HOTKEY"}, {}, {}, {}},
      {"second choice", id::kSecondChoice, 0, {}, {}, {}, {}, [](ScreenHarness& h) { EXPECT_EQ(h.ui.choiceState, 2u); }},
      {"alone, the save choice posts nothing", id::kSaveChoice, 0, {}, {}, {}, {},
       [](ScreenHarness& h) {
         EXPECT_EQ(h.ui.choiceState, 1u);
         EXPECT_TRUE(h.sink.TakeCodes().empty());
       }},
      {"government", id::kChooseGovernment, 2, {}, {}, {}, {},
       [](ScreenHarness& h) { EXPECT_EQ(h.ui.chosenGovernment, 3); }},
      {"the lobby's start sends the mode", id::kStartFromLobby, 0, [](ScreenHarness& h) { h.gui.sessionKind = 3; },
       {}, {}, {sys_command_code::kBeginGame},
       {}},
      {"confirm withdraws the pending choice", id::kConfirmOpenScreen, 0,
       [](ScreenHarness& h) {
         h.world.sessionSettings.optionFlags = 0x4000001;
         h.world.sessionSettings.victoryType = 2;
         h.world.sessionSettings.gameLength = 12;
       },
       {}, {}, {},
       [](ScreenHarness& h) {
         EXPECT_EQ(h.world.sessionSettings.optionFlags, 0x1u);
         EXPECT_EQ(h.world.sessionSettings.victoryType, 0);
         EXPECT_EQ(h.world.sessionSettings.gameLength, 0);
         EXPECT_FALSE(h.IsOpen("T_SESSION"));
       }},
      {"close", id::kCloseScreen, 0, {}, {}, {}, {}, [](ScreenHarness& h) { EXPECT_FALSE(h.IsOpen("T_SESSION")); }},
      {"mark", id::kMarkScreen, 0, {}, {}, {}, {},
       [](ScreenHarness& h) { EXPECT_TRUE(h.Find("T_SESSION")->hapFlags & hap_flags::kHandlerMark); }},
      {"a save without a name does nothing", id::kSaveNamed, 0, [](ScreenHarness& h) { h.OpenPopup("POP_SCO"); },
       {"POP_SCO"}, {}, {}, [](ScreenHarness& h) { EXPECT_TRUE(h.world.saveName.empty()); }},
      {"the player gives up and the popups close", id::kGiveUp, 0, [](ScreenHarness& h) { h.OpenPopup("POP_SCO"); },
       {}, {}, {}, {}},
      {"the lobby slot takes the focus region", id::kAssignSlot, 0, [](ScreenHarness& h) { h.ui.selectedRowValue = 2; },
       {}, {}, {},
       [](ScreenHarness& h) { EXPECT_EQ(h.world.PlayerRegion(static_cast<int>(h.ui.focusRegion))->netSlot, 2u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Open("T_SESSION");
    for (const std::string& name : watched)
      if (h.IsOpen(name)) h.Find(name)->Close(1);
    requests.calls.clear();
    h.sink.TakeSysCommands();
    if (c.before) c.before(h);
    Press(h, c.action, c.value);
    EXPECT_EQ(OpenOf(watched), c.opened);
    EXPECT_EQ(requests.calls, c.requests);
    std::vector<uint32_t> codes;
    for (const SysCommand& command : h.sink.TakeSysCommands()) codes.push_back(command.rec.code);
    EXPECT_EQ(codes, c.sysCodes);
    if (c.check) c.check(h);
    EXPECT_TRUE(h.TakeRefresh());
  }
}

// What becomes of the region the player conquered goes to every machine as a game command: each of
// the popup's three choices posts its own, for the offered region, and closes the popups; the offer
// is used once, so a second press posts nothing. (The command's effect: regions' lockstep tests.)
TEST_F(SessionActions, EachChoiceForTheConqueredRegionPostsItOnceAsAGameCommand) {
  CWorld& world = h.world;
  constexpr int kConquered = 3;
  const struct {
    int32_t action;
    int32_t choice;
  } choices[] = {{id::kFreeConqueredRegion, conquest_choice::kSetFree},
                 {id::kJoinConqueredRegion, conquest_choice::kJoin},
                 {id::kTakeConqueredRegion, conquest_choice::kMakeDependent}};
  h.sink.TakeCommands();
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.action);
    world.conquestOffered = kConquered;
    for (int press = 0; press < 2; ++press) {
      h.OpenPopup("POP_SCO");
      Press(h, choice.action);
      EXPECT_FALSE(h.IsOpen("POP_SCO"));
    }
    EXPECT_EQ(world.conquestOffered, 0);
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].rec.code, command_code::kSettleConquest);
    EXPECT_EQ(posted[0].rec.region, world.localRegion->regionNumber);
    EXPECT_EQ(posted[0].rec.arg1, kConquered);
    EXPECT_EQ(posted[0].rec.arg2, choice.choice);
  }
}

TEST_F(SessionActions, TheLobbyStartPostsTheLobbyModeAsItsArgument) {
  h.gui.sessionKind = 4;
  Press(h, id::kStartFromLobby);
  const std::vector<SysCommand> posted = h.sink.TakeSysCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rec.argument, 4u);
}

// Going back to the frame with 0 starts the set-up afresh: the session block (whose scenario part
// owns texts) is reset as an object and filled from the options; the network is left alone. With 1
// the network object is always made anew, even alone, and the object's own screen opens.
TEST_F(SessionActions, BackToTheFrameResetsTheSetUpOrTheNetwork) {
  SessionSettings& settings = h.world.sessionSettings;
  settings.scenarioFolder = std::string(300, 'f');
  settings.inclFile = "Everything";
  settings.nextUpMap = "Next";
  settings.startDay = 77;
  h.world.regionIdIndex[5] = 9;
  std::strcpy(h.world.mapInfo.mapName, "Marrowsea");
  stage.addressesRead = true;

  Press(h, id::kBackToFrame, 0);
  EXPECT_TRUE(settings.scenarioFolder.empty());
  EXPECT_TRUE(settings.inclFile.empty());
  EXPECT_TRUE(settings.nextUpMap.empty());
  EXPECT_EQ(settings.startDay, 0u);
  EXPECT_EQ(h.world.regionIdIndex[5], 0);
  EXPECT_EQ(h.world.mapInfo.MapName(), "");
  EXPECT_EQ(settings.messageId, kSessionSettingsMessage);
  EXPECT_EQ(settings.programVersion, kSessionProgramVersion);
  EXPECT_TRUE(stage.addressesRead) << "the network stays as it was";
  EXPECT_TRUE(h.IsOpen("FRAME"));

  h.Open("T_SESSION");
  stage.multiplayer = true;
  Press(h, id::kBackToFrame, 1, "LOB_SCN");
  EXPECT_FALSE(stage.addressesRead) << "the network object was closed";
  EXPECT_TRUE(stage.created);
  EXPECT_FALSE(stage.multiplayer);
  EXPECT_FALSE(h.IsOpen("FRAME")) << "the named screen takes the menu's place";
  EXPECT_TRUE(h.IsOpen("LOB_SCN"));
  EXPECT_EQ(h.Find("LOB_SCN")->openParam.NumberOr(-1), 1);
}

// A name longer than a save name holds is cut to its first 99 characters, and saved under that.
TEST_F(SessionActions, ASaveNameIsCutToWhatTheFieldHolds) {
  TempFolder saves;
  RecordingGameShellPort port;
  port.saveFolder = saves.path().string() + "/";
  h.world.SetPort(&port);
  h.ui.chosenGameName = std::string(99, 'n') + std::string(21, 'x');
  h.OpenPopup("POP_SCO");
  Press(h, id::kSaveNamed);
  EXPECT_EQ(h.world.saveName, std::string(99, 'n'));
  EXPECT_FALSE(h.IsOpen("POP_SCO"));
  EXPECT_TRUE(std::filesystem::exists(saves.path() / (std::string(99, 'n') + ".SAV")));
  h.world.SetPort(nullptr);
}

// A save that cannot be written (a file stands where the save folder goes) says so in the
// application's message, which the save screen shows, and keeps the save screen open; the named
// save and the quick save alike. Once the folder can be written, the quick save writes under the
// name the save screen offers (the typed one here), and a later save clears the message.
TEST_F(SessionActions, AFailedSaveSaysSoAndTheQuickSaveWrites) {
  h.Write({.name = "POP_SAVE", .objects = {{.name = "X"}}});
  TempFolder saves;
  RecordingGameShellPort port;
  const std::filesystem::path folder = saves.path() / "Savegame";
  std::ofstream(folder) << "a file, not a folder";
  port.saveFolder = folder.string() + "/";
  h.world.SetPort(&port);
  h.ui.chosenGameName = "Harbour";
  h.world.gameState.turnType = 0;  // played in real time

  for (const int32_t action : {id::kSaveNamed, id::kQuickSave}) {
    SCOPED_TRACE(action);
    App().messageText.clear();
    h.OpenPopup("POP_SCO");
    Press(h, action);
    EXPECT_NE(App().messageText.find("could not be saved as \"Harbour\""), std::string::npos) << App().messageText;
    EXPECT_TRUE(h.IsOpen(action == id::kSaveNamed ? "POP_SCO" : "POP_SAVE")) << "the save screen stays to say so";
  }

  std::filesystem::remove(folder);
  Press(h, id::kQuickSave);
  EXPECT_TRUE(std::filesystem::exists(folder / "Harbour.SAV"));
  EXPECT_EQ(App().messageText, "");

  // With no name offered the quick save takes its own.
  h.ui.chosenGameName.clear();
  Press(h, id::kQuickSave);
  EXPECT_TRUE(std::filesystem::exists(folder / (std::string(kQuickSaveName) + ".SAV")));
  h.world.SetPort(nullptr);
}

// The begin copies the chosen name into the game-start record, cut to 99 characters with its zero;
// a name that loads nothing begins nothing.
TEST_F(SessionActions, TheBeginCutsTheChosenNameIntoTheStartRecord) {
  h.ui.chosenGameName = std::string(120, 'm');
  std::memset(h.world.mapInfo.mapName, 'z', sizeof h.world.mapInfo.mapName);
  Press(h, id::kBeginGame);
  EXPECT_EQ(h.world.mapInfo.MapName(), std::string(99, 'm'));
  EXPECT_EQ(h.world.mapInfo.mapName[99], '\0');
  EXPECT_EQ(h.gui.mode, CGuiManager::kModeMenu);
}

TEST_F(SessionActions, TheLobbyChatSendsTheLineEmptiesItAndKeepsTheFocus) {
  Cobedit& line = dynamic_cast<Cobedit&>(h.Object("T_SESSION", "E"));
  line.SetText("Hello, harbour", false);
  line.action = id::kLobbyChat;
  h.Activate("T_SESSION", "E");
  EXPECT_EQ(line.GetText(), "");
  EXPECT_TRUE(line.HasFocus());
}

// The relay runs a popup menu's row as the row's own action; a value outside the rows, or a row
// without an action, only closes the menu.
TEST_F(SessionActions, ThePopupMenuRelayIsBoundedToItsRows) {
  h.ui.popupMenuRows = {{0, 0}, {id::kScoresPopup, 0}};
  struct Case {
    int32_t row;
    bool relayed;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {1000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    if (h.IsOpen("POP_SCO")) h.Find("POP_SCO")->Close(1);
    h.OpenPopup("T_MENU");
    Cobjects& row = h.Object("T_MENU", "ROW");
    row.action = id::kPopupMenuRelay;
    row.udef = c.row;
    h.Activate("T_MENU", "ROW");
    EXPECT_FALSE(h.IsOpen("T_MENU"));
    EXPECT_EQ(h.IsOpen("POP_SCO"), c.relayed);
  }
}

// A menu's list relays the row of its picked row's value.
TEST_F(SessionActions, APopupMenusListRelaysThePickedRow) {
  h.ui.popupMenuRows = {{0, 0}, {0, 0}, {id::kScoresPopup, 0}};
  h.Write({.name = "T_LISTMENU",
           .objects = {{.name = "LIST", .action = id::kPopupMenuRelay, .type = gui_type::kListBox,
                        .flags = 0x200051}},
           .popupMenu = true});
  h.OpenPopup("T_LISTMENU");
  auto& list = static_cast<Coblistbox&>(h.Object("T_LISTMENU", "LIST"));
  for (int32_t row : {1, 2}) list.AddTextRow("row", BindingValue::Number(row), 0, 0, false, true);
  h.PickRow("T_LISTMENU", "LIST", BindingValue::Number(2));
  EXPECT_FALSE(h.IsOpen("T_LISTMENU"));
  EXPECT_TRUE(h.IsOpen("POP_SCO"));
}

}  // namespace session_actions_test
