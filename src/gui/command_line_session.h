#pragma once
// A network session that the command line asks for ("-host", or "-client <address>" with "-port"):
// the program hosts it and enters the lobby, or shows the multiplayer menu while it looks for the
// host at the address and joins it. A host that cannot open its port ends the program; a client that
// finds no game or is refused stays in the menu, whose status line says why. Window thread, at
// start-up.
#include <cstdint>

class CGuiManager;
class CNetStage;
class CWorld;

// The command line's network roles (CGuiManager::networkRole).
namespace network_role {
inline constexpr int kHost = 1;
inline constexpr int kClient = 2;
}  // namespace network_role

// How long a client looks for its host ("SysHostSearch" in the settings).
inline constexpr uint32_t kCommandLineJoinLimitMs = 60000;

// On the program's GUI manager, world and network object, by the GUI manager's network role.
void HostOrJoinFromCommandLine();
// Host: hosts and enters the hosting lobby; true, or the program is asked to quit. Client: the
// multiplayer menu opens, and a search at the network object's connect address joins the first host
// it finds within `limitMs` off the window thread (SessionCall, kFindAndJoin): the lobby opens when
// the join has succeeded and the host's game has arrived, and a failure leaves its reason on the
// menu's status line. True when the search started.
bool HostOrJoinFromCommandLine(CGuiManager& gui, CWorld& world, CNetStage& stage, int role,
                               uint32_t limitMs = kCommandLineJoinLimitMs);
