#pragma once
// The display cases of the unit lists that offer units: 2005, the player's units not yet placed or
// carried, laid out in their stacked panel, and 2382, the bound region's units of the listed kinds.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> OfferUnitListDisplayCases();
