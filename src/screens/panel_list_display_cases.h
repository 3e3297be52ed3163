#pragma once
// The display cases of the region and technology pages' lists: the regions sorted by a figure
// (2228) and the technologies of one kind, ungrouped (2266 those that follow the selected one, 2267
// those that lead to it).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> PanelListDisplayCases();
