#pragma once
// The display cases of the lobby's lists: the hosts a search found (1501), the chat log (1516) and
// the players seated in the session (1519), from the controller's network object.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LobbyListCases();
