#pragma once
// The display cases of the HUD screens over the map's hexes: 2500, a bar of the unit bar screen
// showing the bar value of the stack's unit numbered by its "obUdef" (hidden past the units listed).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HudDisplayCases();
