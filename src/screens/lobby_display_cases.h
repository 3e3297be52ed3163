#pragma once
// The display cases of the lobby's file lists, the credits and the portrait.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LobbyDisplayCases();
