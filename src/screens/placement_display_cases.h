#pragma once
// The display cases of the placement panel: the centre structure a type asks for, which link type is being placed, the
// yearly upkeep of a unit type's link and of the links on the bound hex, the map distance the selected hex's links
// span, and the sub-screen that shows while a unit is being placed.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> PlacementDisplayCases();
