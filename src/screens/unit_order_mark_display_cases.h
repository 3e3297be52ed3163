#pragma once
// The marks of a unit's orders on the hex and unit panels.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitOrderMarkDisplayCases();
