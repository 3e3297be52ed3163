#pragma once
// The military panel's readiness controls and the region's military figures.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> DefenceReadinessDisplayCases();
