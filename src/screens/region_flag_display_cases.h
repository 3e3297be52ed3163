#pragma once
// The display cases of the regions' flags: the nation of a network slot (the lobby's seats) and the
// region a news item names.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionFlagDisplayCases();
