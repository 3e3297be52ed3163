#pragma once
// The display cases of the region statistics panels: the bound region's ratings, population, money
// and government, its readiness and state switches, its standing toward the player's region, and the
// trend markers that compare a figure with the value kept at the end of the day before.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionStatisticDisplayCases();
