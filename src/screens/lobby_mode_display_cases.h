#pragma once
// The display cases that follow the lobby's mode (the GUI manager's `sessionKind`, which entering a
// lobby sets): the scenario mark and the lobby's picture.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LobbyModeDisplayCases();
