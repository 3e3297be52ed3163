#pragma once
// Small values of the region and the game, and objects always hidden.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> GameSummaryDisplayCases();
