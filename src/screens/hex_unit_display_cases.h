#pragma once
// The worth of the units on the bound hex and of the bound unit, a unit row's indent by what its
// unit carries, and whether the bound hex is the bound region's capital.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HexUnitDisplayCases();
