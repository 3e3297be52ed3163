#pragma once
// The tip of the day window (1432 to 1438): the tip "nexttipofday:" names, its picture and the
// department and sub-department its "Show me" opens.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> TipOfDayDisplayCases();
