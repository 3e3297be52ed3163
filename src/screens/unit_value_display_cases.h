#pragma once
// The display cases that show what a unit or a unit type is worth.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitValueDisplayCases();
