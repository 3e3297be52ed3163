#include "gui/command_line_session.h"

#include <vector>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "gui/program_requests.h"
#include "gui/session_settings_message.h"
#include "net/net_stage.h"
#include "platform/debug_trace.h"
#include "platform/tick_count.h"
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

bool Join(CGuiManager& gui, CWorld& world, CNetStage& stage, uint32_t limitMs) {
  stage.targetHostText = stage.connectAddress;
  if (stage.SetupSessionAddresses(1) < 0) return false;
  const uint32_t start = platform::GetTickCount();
  for (;;) {
    const std::vector<HostListRow> hosts = stage.UpdateHostList();
    if (!hosts.empty()) {
      const ResultCode result = stage.JoinSession(hosts.front().entryId);
      if (result < 0) {
        DebugTrace("joining the session failed (%08X)\n", static_cast<uint32_t>(result));
        return false;
      }
      EnterLobby(gui, world, stage, lobby_mode::kJoining);
      return true;
    }
    if (platform::GetTickCount() - start >= limitMs) {
      DebugTrace("no session found at %s\n", stage.targetHostText.c_str());
      return false;
    }
    platform::SleepMs(kCommandLineJoinPollMs);
  }
}

}  // namespace

void HostOrJoinFromCommandLine() {
  CGuiManager& gui = GuiManager();
  HostOrJoinFromCommandLine(gui, World(), NetStage(), gui.networkRole);
}

bool HostOrJoinFromCommandLine(CGuiManager& gui, CWorld& world, CNetStage& stage, int role, uint32_t limitMs) {
  stage.GetLocalAddresses();
  bool entered = false;
  if (role == network_role::kHost) entered = Host(gui, world, stage);
  if (role == network_role::kClient) entered = Join(gui, world, stage, limitMs);
  if (!entered) InstalledProgramRequests().RequestQuit();
  return entered;
}
