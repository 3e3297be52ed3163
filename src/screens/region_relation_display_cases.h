#pragma once
// The relation and war marks of the state panels.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionRelationDisplayCases();
