#pragma once
// The multiplayer lobby's page tabs: the page chosen ("LOB_MUL1B1" to "LOB_MUL1B4") is the one the
// lobby's page holder shows.
#include <span>

#include "screens/action_body_entry.h"

inline constexpr int32_t kLobbyPageChoice = 1510;
inline constexpr int32_t kLobbyPageCount = 4;

std::span<const BodyEntry> LobbyPageSelectionBodies();
