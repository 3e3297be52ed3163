#pragma once
// The display cases of a news item's category: its name in "omncat" (2114 falls back to entry BV
// without an event definition, 2119 hides) and its picture (2198).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> NewsCategoryDisplayCases();
