#pragma once
// The display case of the end-of-game message: the victory or defeat text of the game's outcome.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> GameEndDisplayCases();
