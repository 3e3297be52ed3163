#include "gui/command_line_session.h"

#include <cstdio>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "gui/program_requests.h"
#include "gui/session_settings_message.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "screens/session_calls.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

// The menus fill the session's settings from the options on the way to the lobby; a host started
// from the command line passes no menu, and without this its peers would learn settings of version
// 0 and no session random number.
bool Host(CGuiManager& gui, CWorld& world, CNetStage& stage) {
  InitSessionSettingsMessage(world.sessionSettings, Options(), true);
  const ResultCode result = stage.HostSession();
  if (result < 0) {
    DebugTrace("hosting the session failed (%08X)\n", static_cast<uint32_t>(result));
    return false;
  }
  EnterLobby(gui, world, stage, lobby_mode::kHosting);
  return true;
}

// The multiplayer menu shows while the host is looked for at the address and joined off the window
// thread: its status line says where the program looks, and why it found no game or could not join.
bool Join(CGuiManager& gui, CWorld& world, CNetStage& stage, uint32_t limitMs) {
  EnterMultiplayerMenu(gui);
  stage.targetHostText = stage.connectAddress;
  char line[320];
  std::snprintf(line, sizeof line, kLookingForGameText, stage.targetHostText.c_str(), stage.SessionPort());
  stage.statusText = line;
  stage.statusCount = 1;
  if (stage.SetupSessionAddresses(1) < 0 ||
      !PendingSessionCall().Start(gui, world, stage, SessionCall::Kind::kFindAndJoin, 0, limitMs)) {
    stage.statusText = SessionCallFailureText(SessionCall::Kind::kFindAndJoin, kResultNoHostFound, stage.targetHostText,
                                              stage.SessionPort());
    return false;
  }
  return true;
}

}  // namespace

void HostOrJoinFromCommandLine() {
  CGuiManager& gui = GuiManager();
  HostOrJoinFromCommandLine(gui, World(), NetStage(), gui.networkRole, App().hostSearchMs);
}

bool HostOrJoinFromCommandLine(CGuiManager& gui, CWorld& world, CNetStage& stage, int role, uint32_t limitMs) {
  stage.GetLocalAddresses();
  if (role == network_role::kClient) return Join(gui, world, stage, limitMs);
  if (role == network_role::kHost && Host(gui, world, stage)) return true;
  InstalledProgramRequests().RequestQuit();
  return false;
}
