#pragma once
// The display case of a region's standing on one measure of the overview (1643).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> StatusBandDisplayCases();
