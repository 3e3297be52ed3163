#pragma once
// The actions that move the player between the menus, the lobby and the game: back to the menu
// frame, host and join (run off the window thread, screens/session_calls.h), the lobby's chat, ready
// and start, the game's begin, save and leave, and the screens framing them.
#include <span>

#include "screens/action_body_entry.h"

// Action ids of the family.
namespace session_action {
inline constexpr int32_t kBackToFrame = 1261;
inline constexpr int32_t kQuickSave = 1140;
inline constexpr int32_t kMarkScreen = 1358;
inline constexpr int32_t kScoresPopup = 1390;
inline constexpr int32_t kLeaveGame = 1392;
inline constexpr int32_t kConfirmOpenScreen = 1393;
inline constexpr int32_t kGiveUp = 1396;
inline constexpr int32_t kSaveNamed = 1424;
inline constexpr int32_t kSaveChoice = 1428;
inline constexpr int32_t kSecondChoice = 1429;
inline constexpr int32_t kSearchHosts = 1502;
inline constexpr int32_t kChooseGovernment = 1504;
inline constexpr int32_t kChooseAttitude = 1537;
inline constexpr int32_t kHost = 1505;
inline constexpr int32_t kJoin = 1506;
inline constexpr int32_t kLobbyChat = 1515;
inline constexpr int32_t kReady = 1517;
inline constexpr int32_t kStartFromLobby = 1518;
inline constexpr int32_t kBeginGame = 1521;
inline constexpr int32_t kAssignSlot = 1535;
inline constexpr int32_t kPopupMenuRelay = 1572;
inline constexpr int32_t kMultiplayerMenu = 1602;
inline constexpr int32_t kHotKeysPopup = 1649;
inline constexpr int32_t kCloseScreen = 1683;
inline constexpr int32_t kFreeConqueredRegion = 2410;
inline constexpr int32_t kJoinConqueredRegion = 2411;
inline constexpr int32_t kTakeConqueredRegion = 2412;
}  // namespace session_action

// The name a quick save takes when the save screen offers none.
inline constexpr char kQuickSaveName[] = "QuickSave";

// The events a region's surrender raises: toward it for every region, and on itself.
inline constexpr int kSurrenderEventForAll = 484;
inline constexpr int kSurrenderEventSelf = 485;

std::span<const BodyEntry> SessionActionBodies();
