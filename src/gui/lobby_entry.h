#pragma once
// The way from the menus into a lobby: a fresh session record, the menu music, and the lobby screen
// of the chosen mode under "FRAME". A machine that joined a network session first asks the host for
// the game it offers and opens its lobby when the host's map information has arrived (a notice of
// the session layer), never waiting for it in a loop of its own: the window stays responsive, and a
// connection lost meanwhile leaves the network session with no lobby opened.
//
// Window thread only.
#include <cstdint>

class CGuiManager;
class CNetStage;
class CWorld;

// Lobby modes (CGuiManager::sessionKind).
namespace lobby_mode {
inline constexpr int kScenarios = 0;   // "LOB_SCN"
inline constexpr int kCampaign = 1;    // "LOB_CAM"
inline constexpr int kScenarios2 = 2;  // "LOB_SCN"
inline constexpr int kHosting = 3;     // "LOB_MUL1", this machine hosts
inline constexpr int kJoining = 4;     // "LOB_MUL1", this machine joined
}  // namespace lobby_mode

// The campaign the campaign lobby starts.
inline constexpr char kCampaignName[] = "Kelvane";

// The lobby screen of a mode.
const char* LobbyScreenName(int mode);

// The multiplayer menu "LOB" (the games found, host and join) in the menu frame, made the drawn root.
void EnterMultiplayerMenu(CGuiManager& gui);

// Enters the lobby of `mode` on the program's GUI manager, world and network object.
void EnterLobby(int mode);
// The same on the given ones: the mode is stored, the network session flag set to mode > 2; the game
// state's player-slot count, the session settings' scenario part, the scenario texts, the map
// information and the players' setting words are cleared; the menu music starts unless music is off.
// A joined machine that is no longer connected leaves the network session; one that is connected
// asks the host for its game and waits for the notice (OnLobbyMapInfo). Otherwise the campaign lobby
// starts the campaign, and "FRAME" and the mode's lobby screen open.
void EnterLobby(CGuiManager& gui, CWorld& world, CNetStage& stage, int mode);

// Whether a joined machine waits for the host's map information.
bool LobbyEntryPending();
// The host's map information arrived: the waiting lobby opens. Nothing when none waits.
void OnLobbyMapInfo();
// The session ended while a joined machine waited: it leaves the network session (its network
// object made afresh, the network session flag cleared) and stays at the menu. Nothing when none
// waits.
void OnLobbySessionLost();
// The player went back to the menu: a waiting lobby entry is forgotten.
void CancelLobbyEntry();
