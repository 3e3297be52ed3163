#pragma once
// The display cases of the map-area panels: the theatres (continents) and theatre areas of the world,
// the bound region's levels in the bound hex's theatre and area, their names and centre marks.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> TheatreDisplayCases();
