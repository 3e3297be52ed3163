#pragma once
// The display cases of the diplomacy screen's offer lists: the unit types of the fourth branch that
// a side of the draft could take in, and the treaties and agreements between the shown region and
// the player's.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> OfferListDisplayCases();
