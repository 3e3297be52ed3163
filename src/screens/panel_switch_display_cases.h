#pragma once
// The panels' switches that follow the interface: what shows in which panel mode, objects that show
// only with or without a bound value, a unit or a screen parameter, the player's option check boxes,
// the hot-key groups' counts and branch, the counts the list fillers gathered per group, and the
// sub-screens of the defence page and of a unit type.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> PanelSwitchDisplayCases();
