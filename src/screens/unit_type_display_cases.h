#pragma once
// The display cases of the unit-type detail panels: names, markers, scaled values, ratings and the
// purchase and defence sub-screens of the bound unit type.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitTypeDisplayCases();
