#pragma once
// The display case of the map's popup menus: the list of the menu's entries for the selected hex.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> MapMenuDisplayCases();
