#pragma once
// The display cases of the lobby's lists and start button: the region pick lists, the tutorial
// list, the local player's ready prompt and the start object.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LobbyListDisplayCases();
