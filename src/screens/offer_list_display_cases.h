#pragma once
// The display cases of the diplomacy screen's offer lists: the candidates of each kind that a side
// of the draft could take in, the items of the side, and the treaties and agreements between the
// shown region and the player's.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> OfferListDisplayCases();
