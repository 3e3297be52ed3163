#pragma once
// The display case of the bar of the regions at a level or above (2098).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LevelHistogramDisplayCases();
