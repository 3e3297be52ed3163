#pragma once
// The display cases of the panels' markers and names: score columns, deployment switches, markers
// of the bound value and the own slot's selection, stances, a region's capital and world-market
// membership, a network player's name, the chosen game file and the languages.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> PanelStateDisplayCases();
