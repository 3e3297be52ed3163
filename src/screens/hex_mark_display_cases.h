#pragma once
// The display cases of the hex panels: the owned-hex and placing panels that re-stack their screen's
// lists, the population band marks and the production estimate of the bound hex.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HexMarkDisplayCases();
