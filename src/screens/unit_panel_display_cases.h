#pragma once
// The unit and unit-type panels' indicators: whether a unit is bound or hovered, its strength bar,
// its order and repair marks, and of the bound type its required technology, its upgrade, its
// branch and whether it produces.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitPanelDisplayCases();
