#pragma once
// The display cases of the relation and standing gauges of the diplomacy and region panels.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RelationGaugeCases();
