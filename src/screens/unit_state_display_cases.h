#pragma once
// The unit panels' marks of the bound unit: its state icon (carrying something, loaded, carried,
// out of action) and its label with the mark of the orders the player gave it.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitStateDisplayCases();
