#pragma once
// The display cases of the unit and placement panels' details: a unit type's class name and cost,
// whether the bound hex is the region's own, a unit's strength, a producing type's chart; the map's
// zoom, the player's map and period switches; and the objects that are always hidden.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitPanelDetailDisplayCases();
