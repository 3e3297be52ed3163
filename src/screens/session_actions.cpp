#include "screens/session_actions.h"

#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "data/game_options.h"
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/program_requests.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "gui/session_settings_message.h"
#include "net/chat_msg.h"
#include "net/game_messages.h"
#include "net/lobby_slots.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "regions/conquest_choice.h"
#include "screens/game_interface.h"
#include "screens/session_calls.h"
#include "screens/turn_save.h"
#include "sim/game_files.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

namespace id = session_action;

// The session option cleared with the screen's pending confirmation.
constexpr uint32_t kConfirmPendingOption = 0x4000000;

constexpr char kSaveScreen[] = "POP_SAVE";
constexpr int32_t kHostListDisplay = 1501;

CNetStage& Net(ActionContext& c) { return c.ui.Net(); }

// The session actions leave the network object alone while a host or join runs off the window
// thread.
bool SessionCallRunning() { return PendingSessionCall().Busy(); }

// A menu screen takes the place of the one the menu shows.
void OpenNamedScreen(CGuiManager& gui, std::string_view name, int32_t param) {
  OpenHap(gui.ScreenSet(), name, BindingValue::Number(param), gui.menuScreenParent,
          BindingValue::Number(kKeepRootValue), 0);
}

void OpenPopupAtPointer(ActionContext& c, std::string_view name) {
  OpenHapPopup(c.ui.Gui().ScreenSet(), name, BindingValue::Number(0), -1, -1, BindingValue::Number(kKeepRootValue),
               false);
}

// The menu frame under the menu root, made the drawn root.
void OpenMenuFrame(CGuiManager& gui) {
  gui.ShowRoot(gui.menuRoot);
  gui.OpenScreen("FRAME", gui.menuScreenParent);
}

// 1261: back to the menu frame. With value 0 the game's set-up starts afresh: the session block is
// reset as one (its texts released by their owners, never zeroed over) and the settings filled from
// the options; otherwise the network session is left and made anew. Then the screen the object
// names, with its value.
void BackToFrame(ActionContext& c) {
  CGuiManager& gui = c.ui.Gui();
  const int32_t value = c.object.udef;
  if (value == 0) {
    c.world.FreeRecord208();
    InitSessionSettingsMessage(c.world.sessionSettings, Options(), c.world.Net().multiplayer);
  } else {
    // A search under way stops; the menu is left once it has ended.
    if (SessionCallRunning()) return PendingSessionCall().Cancel();
    CancelLobbyEntry();
    CNetStage& stage = Net(c);
    stage.multiplayer = false;
    stage.Close();
    stage.Create(0);
  }
  // Leaving the lobby dismisses its message.
  App().messageText.clear();
  OpenMenuFrame(gui);
  const std::string named(c.object.UserText());
  if ((c.object.runtimeFlags & runtime_flags::kOwnsUserText) && !named.empty()) OpenNamedScreen(gui, named, value);
}

// 1602: the multiplayer menu: the options saved, then "LOB" in the menu frame.
void MultiplayerMenu(ActionContext& c) {
  InstalledProgramRequests().SaveOptionsFile();
  EnterMultiplayerMenu(c.ui.Gui());
}

void LeaveGame(ActionContext& c) { c.ui.Gui().LeaveGame(false); }

// 1393: the screen's pending confirmation is withdrawn with the game kind and length it chose.
void ConfirmOpenScreen(ActionContext& c) {
  SessionSettings& settings = c.world.sessionSettings;
  settings.optionFlags &= ~kConfirmPendingOption;
  settings.victoryType = 0;
  settings.gameLength = 0;
  c.screen.Close(1);
}

// 1396: the player's region gives up.
void GiveUp(ActionContext& c) {
  CRegion* local = c.world.localRegion;
  if (local == nullptr) return;
  {
    // The change is the confirmed state's, which the simulation thread changes meanwhile: it waits
    // for the tick or the day's end in progress.
    std::lock_guard<std::recursive_mutex> hold(c.world.Lock(WorldLock::kSimulation));
    local->ChangePoliticalStatus(c.world, 4, 0, 1, 0, 0, 0, 1);
  }
  local->RaiseEventForAll(c.world, kSurrenderEventForAll, kSurrenderEventForAll, kSurrenderEventForAll,
                          kSurrenderEventForAll, nullptr, 0, 0, 0, 0, 0);
  local->RaiseEvent(c.world, local->regionNumber, kSurrenderEventSelf, nullptr, 0, 0, 0, 0, 0, false);
  c.ui.Gui().ClosePopups();
}

// 2410 to 2412: what becomes of the region the player conquered (game event 96): set free or joined
// to the player's region after its land is handed back in a territory deal, or made the player's
// dependent. The choice travels as a game command, which every machine carries out at its due tick
// on the simulation thread; the offer is used once.
template <int32_t kChoice>
void SettleConquest(ActionContext& c) {
  const int conquered = c.world.conquestOffered.exchange(0, std::memory_order_relaxed);
  if (conquered > 0 && c.world.localRegion != nullptr) {
    std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(c.world, command_code::kSettleConquest);
    command->rec.arg1 = conquered;
    command->rec.arg2 = kChoice;
    CGameCommand::Post(c.world, std::move(command), true);
  }
  c.ui.Gui().ClosePopups();
}

// 1428: a network game is saved on every machine at one tick; alone, the save screen's first choice.
void SaveChoice(ActionContext& c) {
  if (!c.world.Net().multiplayer) {
    c.ui.choiceState = 1;
    return;
  }
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(c.world, command_code::kSaveMultiplayerGame);
  command->rec.arg1 = 0;
  CGameCommand::Post(c.world, std::move(command), true);
  c.ui.Gui().ClosePopups();
}

void SecondChoice(ActionContext& c) { c.ui.choiceState = 2; }

// The application's message (the save screen shows it) says whether a save was written; a failure
// names the game, so that the player sees which save is missing.
bool TellSaveOutcome(const std::string& name, ResultCode result) {
  std::string& message = App().messageText;
  if (result >= 0) {
    message.clear();
    return true;
  }
  message = "The game could not be saved as \"" + name + "\": the save folder cannot be written.";
  DebugTrace("saving the game as \"%s\" failed (%08X)\n", name.c_str(), static_cast<uint32_t>(result));
  return false;
}

// 1140: in timed-turn play the turn's save; otherwise the game is saved at once under the name the
// save screen offers (the scenario's, or the one last saved or loaded under), "QuickSave" without
// one. A save that fails opens the save screen, which says so, for another name or folder.
void QuickSave(ActionContext& c) {
  std::string name = kTurnSaveName;
  std::optional<ResultCode> saved;
  if (PlaysTimedTurns(c.world)) {
    saved = TurnSave(c.world);
  } else {
    name = c.ui.chosenGameName.empty() ? std::string(kQuickSaveName) : c.ui.chosenGameName;
    saved = SaveGameAs(c.world, name.c_str(), false);
  }
  if (!saved || TellSaveOutcome(name, *saved)) return;
  c.ui.Gui().ClosePopups();
  if (CHap* screen = FindHap(c.screen.List(), kSaveScreen)) screen->OpenPopup(BindingValue::Number(0), nullptr, -1, -1);
}

// 1424: the named save; the name is kept to what the save-name field holds. The save screen closes
// once the game is saved; a failure keeps it open, saying so.
void SaveNamed(ActionContext& c) {
  if (c.ui.chosenGameName.empty()) return;
  if (TellSaveOutcome(c.ui.chosenGameName, SaveGameAs(c.world, c.ui.chosenGameName.c_str(), false)))
    c.ui.Gui().ClosePopups();
}

void SearchHosts(ActionContext& c) {
  if (SessionCallRunning()) return;
  Net(c).SetupSessionAddresses(c.Checked() ? 1 : 0);
}

void ChooseGovernment(ActionContext& c) { c.ui.chosenGovernment = static_cast<uint8_t>(c.object.udef + 1); }

// 1537: the single player's attitude, by the entry's band (0 left, 1 centre, 2 right): the attitude
// well inside the band, which the game's set-up gives his region.
void ChooseAttitude(ActionContext& c) {
  constexpr float kAttitudeOfBand[] = {-0.7f, 0.0f, 0.7f};
  const int32_t band = c.object.udef;
  if (band < 0 || band >= static_cast<int32_t>(std::size(kAttitudeOfBand))) return;
  c.world.sessionSettings.startAttitude = kAttitudeOfBand[band];
}

void Host(ActionContext& c) { PendingSessionCall().Start(c.ui.Gui(), c.world, Net(c), SessionCall::Kind::kHost, 0); }

// The game the host list of the join's screen shows chosen: the list chooses its first game for the
// player until he picks one. 0 with none (the list's notice rows are valued -1 or 0).
uint32_t HostChosenInList(ActionContext& c) {
  if (c.screen.root == nullptr) return 0;
  int32_t chosen = 0;
  c.screen.root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& object) {
    if (chosen == 0 && object.data == kHostListDisplay)
      if (const auto* list = dynamic_cast<const Coblistbox*>(&object)) chosen = list->GetValue();
  });
  return chosen > 0 ? static_cast<uint32_t>(chosen) : 0;
}

// 1506: joins the game picked in the host list, else the one the list shows chosen. With no game to
// join the status line says so, instead of the button doing nothing.
void Join(ActionContext& c) {
  if (SessionCallRunning()) return;
  uint32_t entry = c.ui.selectedHostEntry;
  if (entry == 0) entry = HostChosenInList(c);
  if (entry == 0) {
    CNetStage& stage = Net(c);
    stage.statusText = kNoGameToJoinText;
    ++stage.statusCount;
    DebugTrace("join: no game is chosen\n");
    return;
  }
  DebugTrace("join: asking the host of entry %u\n", entry);
  if (PendingSessionCall().Start(c.ui.Gui(), c.world, Net(c), SessionCall::Kind::kJoin, entry))
    c.ui.selectedHostEntry = 0;
}

// The edit line the chat action reads: the object itself, else the first edit object of its screen.
Cobedit* ChatLine(ActionContext& c) {
  if (c.editObject != nullptr) return c.editObject;
  Cobedit* found = nullptr;
  if (c.screen.root == nullptr) return nullptr;
  c.screen.root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& object) {
    if (found == nullptr && object.type == gui_type::kEdit) found = dynamic_cast<Cobedit*>(&object);
  });
  return found;
}

// 1515: the lobby's chat line goes to everybody; the line is emptied and keeps the focus.
void LobbyChat(ActionContext& c) {
  if (SessionCallRunning()) return;
  Cobedit* line = ChatLine(c);
  if (line == nullptr) return;
  CNetStage& stage = Net(c);
  CChatMsg(stage.localSlot, kChatToEverybody, line->GetText()).Send(stage, true);
  line->SetText("", false);
  line->SetFocus();
}

void Ready(ActionContext& c) {
  if (SessionCallRunning()) return;
  SetLocalReady(Net(c), true);
}

// 1518: the host sends the session's rules, then every machine leaves the lobby for the game.
void StartFromLobby(ActionContext& c) {
  if (SessionCallRunning()) return;
  SendGameMessage(Net(c), EncodeSessionSettings(c.world.sessionSettings), 0, false);
  auto begin = std::make_unique<SysCommand>(c.world, sys_command_code::kBeginGame);
  begin->rec.argument = static_cast<uint32_t>(c.ui.Gui().sessionKind);
  SysCommand::Post(c.world, std::move(begin), true);
}

// 1521: the chosen game or scenario is begun; no choice leaves the name empty.
void BeginChosenGame(ActionContext& c) {
  c.world.mapInfo.SetMapName(StoredName(c.ui.chosenGameName.c_str()));
  BeginAndEnterGame(c.world);
}

// 1535: the nation picked goes to the seat picked in the lobby's list of players (whose pick, 1519,
// keeps the seat as the selected row value).
void AssignSlot(ActionContext& c) {
  if (SessionCallRunning()) return;
  AssignNetSlotToCountry(Net(c), static_cast<int>(c.ui.selectedRowValue), static_cast<int>(c.ui.focusRegion));
}

// 1572: a popup menu's row runs its action as a hot key would, on the controller's second screen.
// The row is the picked row's value of a list, else the object's own value ("obUdef"). A value
// outside the menu's rows or a row without an action only closes the menu.
void PopupMenuRelay(ActionContext& c) {
  c.screen.Close(1);
  c.keepPopupOpen = true;
  const int32_t row = c.listObject != nullptr ? c.listObject->GetValue() : c.object.udef;
  const std::vector<CGameInterface::PopupMenuRow>& rows = c.ui.popupMenuRows;
  if (row < 0 || static_cast<size_t>(row) >= rows.size() || rows[static_cast<size_t>(row)].action == 0) return;
  const CGameInterface::PopupMenuRow entry = rows[static_cast<size_t>(row)];
  if (c.screen.root != nullptr) {
    const ObRect rect = c.screen.root->GetScreenRect();
    c.ui.popupPosition = {rect[0], rect[1]};
  }
  Cobbox& relay = *c.ui.hotKeyObject;
  relay.runtimeFlags = runtime_flags::kOwnsUserText;
  relay.udefxp.clear();
  relay.udef = entry.value;
  relay.action = entry.action;
  if (c.ui.secondScreen != nullptr) c.ui.secondScreen->OnObjectAction(&relay);
}

void CloseScreen(ActionContext& c) { c.screen.Close(0); }
void MarkScreen(ActionContext& c) { c.screen.hapFlags |= hap_flags::kHandlerMark; }
void ScoresPopup(ActionContext& c) { OpenPopupAtPointer(c, "POP_SCO"); }
void HotKeysPopup(ActionContext& c) { OpenPopupAtPointer(c, "POP_HOTKEY"); }

constexpr BodyEntry kSessionBodies[] = {
    {id::kBackToFrame, BackToFrame},
    {id::kQuickSave, QuickSave},
    {id::kMarkScreen, MarkScreen},
    {id::kScoresPopup, ScoresPopup},
    {id::kLeaveGame, LeaveGame},
    {id::kConfirmOpenScreen, ConfirmOpenScreen},
    {id::kGiveUp, GiveUp},
    {id::kSaveNamed, SaveNamed},
    {id::kSaveChoice, SaveChoice},
    {id::kSecondChoice, SecondChoice},
    {id::kSearchHosts, SearchHosts},
    {id::kChooseGovernment, ChooseGovernment},
    {id::kChooseAttitude, ChooseAttitude},
    {id::kHost, Host},
    {id::kJoin, Join},
    {id::kLobbyChat, LobbyChat},
    {id::kReady, Ready},
    {id::kStartFromLobby, StartFromLobby},
    {id::kBeginGame, BeginChosenGame},
    {id::kAssignSlot, AssignSlot},
    {id::kPopupMenuRelay, PopupMenuRelay},
    {id::kMultiplayerMenu, MultiplayerMenu},
    {id::kHotKeysPopup, HotKeysPopup},
    {id::kCloseScreen, CloseScreen},
    {id::kFreeConqueredRegion, SettleConquest<conquest_choice::kSetFree>},
    {id::kJoinConqueredRegion, SettleConquest<conquest_choice::kJoin>},
    {id::kTakeConqueredRegion, SettleConquest<conquest_choice::kMakeDependent>},
};

}  // namespace

std::span<const BodyEntry> SessionActionBodies() { return kSessionBodies; }
