#pragma once
// How far the bound unit has to go to its destination.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitDestinationDisplayCases();
