/*
 * Moves the program from the menu into a lobby. EnterLobby clears what the last session left, then
 * opens the screens at once, unless this is a joined machine in a multiplayer mode. That machine
 * asks the host for its state and parks the entry in Pending. OnLobbyMapInfo takes the parked
 * entry and opens the screens; OnLobbySessionLost drops it and leaves the session. One entry at
 * most waits, and a new EnterLobby replaces it.
 */
#include "gui/lobby_entry.h"

#include <optional>

#include "data/scenario_text_block.h"
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/screen_operations.h"
#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "platform/debug_trace.h"
#include "screens/game_interface.h"
#include "sound/sound_system.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr char kMenuMusic[] = "Sounds\\MENU.MP3";

// A joined machine's lobby entry, waiting for the host's map information.
struct PendingLobby {
  // These pointers are borrowed, so the three objects must outlive the wait.
  CGuiManager* gui = nullptr;
  CWorld* world = nullptr;
  CNetStage* stage = nullptr;
  int mode = 0;
};

std::optional<PendingLobby>& Pending() {
  static std::optional<PendingLobby> pending;
  return pending;
}

void StartMenuMusic() {
  CSoundSystem& sound = SoundSystem();
  if (sound.musicOff) return;
  // The old stream is closed first, as its handle is overwritten next. Zero stands for no stream.
  if (sound.musicStream != 0) sound.CloseStream(sound.musicStream);
  sound.musicStream = sound.OpenStream(kMenuMusic);
  if (sound.musicStream != 0) sound.StartStream(sound.musicStream, sound.musicVolume);
}

// The session settings keep their rules; what the last scenario put beside them goes.
void FreshSessionRecord(CWorld& world) {
  const SessionSettingsRecord rules = world.sessionSettings;
  world.sessionSettings = SessionSettings{};
  // The cast limits the assignment to the base part: the rules come back, while the fields that
  // SessionSettings adds stay at their defaults.
  static_cast<SessionSettingsRecord&>(world.sessionSettings) = rules;
  FreeScenarioTextTable(world.scenarioTexts);
  world.mapInfo = MapInfoBlock{};
  world.sessionSavedGame.Clear();
  world.playerSettings.fill(PlayerSettingWords{});
  world.playerSettingsReceived.Clear();
  world.gameState.highestSlot = 0;
  world.gameState.playableCount = 0;
}

void LeaveNetworkSession(CNetStage& stage) {
  stage.Restart();
  // Cleared after Restart, so the flag is off whatever Restart does with it.
  stage.multiplayer = false;
}

void OpenLobbyScreens(CGuiManager& gui, CWorld& world, int mode) {
  if (mode == lobby_mode::kCampaign) {
    // The campaign lobby shows the campaign's first scenario, from its start when asked again.
    if (HostStartGame(world, kCampaignName, 0, 0) < 0) DebugTrace("the campaign \"%s\" did not load\n", kCampaignName);
    world.mapInfo.flags &= ~map_info_flags::kRestartCampaign;
  }
  if (!gui.OpenScreen("FRAME", gui.menuScreenParent)) DebugTrace("no menu screen \"FRAME\"\n");
  // The lobby takes the menu's place.
  if (OpenHap(gui.ScreenSet(), LobbyScreenName(mode), BindingValue::Number(0), gui.menuScreenParent,
              BindingValue::Number(kKeepRootValue), 0) == nullptr) {
    DebugTrace("no lobby screen \"%s\"\n", LobbyScreenName(mode));
  }
  gui.RequestFullRefresh();
}

}  // namespace

// The campaign is tested first; of the other modes, those above kScenarios2 are the multiplayer
// ones, the same limit EnterLobby uses.
const char* LobbyScreenName(int mode) {
  if (mode == lobby_mode::kCampaign) return "LOB_CAM";
  return mode > lobby_mode::kScenarios2 ? "LOB_MUL1" : "LOB_SCN";
}

void EnterMultiplayerMenu(CGuiManager& gui) {
  gui.ShowRoot(gui.menuRoot);
  if (!gui.OpenScreen("FRAME", gui.menuScreenParent)) DebugTrace("no menu screen \"FRAME\"\n");
  if (OpenHap(gui.ScreenSet(), "LOB", BindingValue::Number(0), gui.menuScreenParent,
              BindingValue::Number(kKeepRootValue), 0) == nullptr) {
    DebugTrace("no menu screen \"LOB\"\n");
  }
  gui.RequestFullRefresh();
}

void EnterLobby(int mode) { EnterLobby(GuiManager(), World(), NetStage(), mode); }

void EnterLobby(CGuiManager& gui, CWorld& world, CNetStage& stage, int mode) {
  // Dropping an older wait first keeps its late map information from opening the wrong lobby.
  Pending().reset();
  gui.sessionKind = mode;
  // The lobby's file lists read their folder from it.
  GameInterface().scenarioKind = mode;
  stage.multiplayer = mode > lobby_mode::kScenarios2;
  FreshSessionRecord(world);
  StartMenuMusic();
  if (stage.multiplayer && !stage.isHost) {
    // Without a connection there is no host to ask, so the session is left and no lobby opens.
    if (!stage.connected) return LeaveNetworkSession(stage);
    // The host answers with its map information and settings; the lobby opens on their arrival.
    Pending() = PendingLobby{&gui, &world, &stage, mode};
    // The entry is parked before the request goes out, so the answer finds it; a failed send takes
    // it back.
    if (SendGameMessage(stage, EncodeHeaderOnly(net_message::kStateRequest), 0, false) < 0) {
      Pending().reset();
      LeaveNetworkSession(stage);
    }
    return;
  }
  OpenLobbyScreens(gui, world, mode);
}

bool LobbyEntryPending() { return Pending().has_value(); }

void OnLobbyMapInfo() {
  if (!Pending()) return;
  // Copied out before the reset, which destroys the parked entry.
  const PendingLobby entry = *Pending();
  Pending().reset();
  // The session may have ended during the wait; then it is left instead of opening a lobby without
  // a host.
  if (entry.stage->sessionLost || !entry.stage->connected) return LeaveNetworkSession(*entry.stage);
  OpenLobbyScreens(*entry.gui, *entry.world, entry.mode);
}

void OnLobbySessionLost() {
  if (!Pending()) return;
  // The reference names the stage itself, not the parked entry, so it outlasts the reset.
  CNetStage& stage = *Pending()->stage;
  Pending().reset();
  LeaveNetworkSession(stage);
}

// Ends only the wait: the network session stays as it is, and map information that comes later is
// ignored.
void CancelLobbyEntry() { Pending().reset(); }
