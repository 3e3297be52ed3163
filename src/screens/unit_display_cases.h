#pragma once
// The display cases that show units: the bound unit's label and the unit lists of a hex.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitDisplayCases();
// 976: the chosen branch's units on the map.
std::span<const CaseEntry> FieldUnitDisplayCases();
