#pragma once
// A network session that the command line asks for ("-host", or "-client <address>" with "-port"):
// the program hosts it, or looks for the host at the address and joins it, and enters the lobby.
// When that fails the program ends. Window thread, at start-up.
#include <cstdint>

class CGuiManager;
class CNetStage;
class CWorld;

// The command line's network roles (CGuiManager::networkRole).
namespace network_role {
inline constexpr int kHost = 1;
inline constexpr int kClient = 2;
}  // namespace network_role

// How long a client looks for its host, and how often it reads the host list.
inline constexpr uint32_t kCommandLineJoinLimitMs = 60000;
inline constexpr uint32_t kCommandLineJoinPollMs = 100;

// On the program's GUI manager, world and network object, by the GUI manager's network role.
void HostOrJoinFromCommandLine();
// Host: hosts and enters the hosting lobby. Client: asks at the network object's connect address
// every poll for at most `limitMs`, joins the first host found and enters the joining lobby. True
// when a lobby was entered (a joined machine's opens when the host's game arrives); otherwise the
// program is asked to quit.
bool HostOrJoinFromCommandLine(CGuiManager& gui, CWorld& world, CNetStage& stage, int role,
                               uint32_t limitMs = kCommandLineJoinLimitMs);
