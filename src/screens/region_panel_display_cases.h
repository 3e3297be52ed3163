#pragma once
// The region panels' figures and marks: another region than the one bound, the population, whether
// an item can start, a technology's public opinion and the region's department options.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionPanelDisplayCases();
