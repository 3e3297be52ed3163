#pragma once
// The display cases of the lobby's file lists, the credits and the portrait.
#include <span>

#include "screens/display_case_entry.h"

// The row an empty scenario folder shows in the lobby's scenario list.
inline constexpr char kNoScenarioText[] = "No scenarios were found.";

std::span<const CaseEntry> LobbyDisplayCases();
