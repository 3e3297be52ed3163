#pragma once
// The region economy's actions: budget (tax) rates and social spending, line by line or all at
// once, the military and research spending levels, the relation cost levels, the department pages'
// flag bits, the defence level and the control bytes. Each change is a game command of the local
// region, its value computed from the bound region's working copy and held within the line's range.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> RegionEconomyActions();
