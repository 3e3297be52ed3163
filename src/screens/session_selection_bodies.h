#pragma once
// The lobby's and the menus' value changes: the region, scenario and saved game picked, the session's
// rules, the player's names, volumes and news levels.
#include <span>

#include "screens/action_body_entry.h"

namespace session_selection {
inline constexpr int32_t kVictoryKind = 686;
inline constexpr int32_t kPickedGameName = 739;
inline constexpr int32_t kVolume = 1201;
inline constexpr int32_t kNewsLevel = 1253;
inline constexpr int32_t kShortText = 1266;
inline constexpr int32_t kTypedGameName = 1424;
inline constexpr int32_t kHostListPick = 1501;
inline constexpr int32_t kOptionChoice = 1511;
inline constexpr int32_t kSessionName = 1513;
inline constexpr int32_t kOptionRow = 1519;
inline constexpr int32_t kRegionPick = 1520;
inline constexpr int32_t kGameListPick = 1523;
inline constexpr int32_t kScenarioPick = 1534;
inline constexpr int32_t kPlayerName = 1570;
inline constexpr int32_t kDifficulty = 1668;
inline constexpr int32_t kResources = 1669;
inline constexpr int32_t kInitialFunds = 1670;
inline constexpr int32_t kUnitInit = 1718;
inline constexpr int32_t kGameLength = 1720;
inline constexpr int32_t kApprovalEffect = 1782;
inline constexpr int32_t kRelationsEffect = 1957;
inline constexpr int32_t kRandomEvents = 1986;
inline constexpr int32_t kNewsLevelPreset = 2491;
inline constexpr int32_t kDisplaySize = 1796;  // a group of screen sizes (the action's body)
}  // namespace session_selection

std::span<const BodyEntry> SessionSelectionBodies();
