#pragma once
// The display cases of a region's units by branch as the units panel counts them (1388, 1389).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> BranchUnitCountDisplayCases();
