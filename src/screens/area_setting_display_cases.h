#pragma once
// The display cases of a region's theatre and area settings for the bound hex.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> AreaSettingDisplayCases();
