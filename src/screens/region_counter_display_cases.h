#pragma once
// The display cases of the bound region's unit counters: units in service, manpower, the unit
// limit, manpower and counters by branch, programmes in stock, units by branch.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionCounterDisplayCases();
