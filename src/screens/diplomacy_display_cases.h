#pragma once
// The display cases of the diplomacy screen: treaty names, the offer being composed toward the
// shown region and what the local region makes of it.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> DiplomacyDisplayCases();

// The days of an offer's period: 7, 15 or 30 for periods 0, 1 and 2; longer periods count as 2.
int32_t OfferPeriodDays(int32_t period);
