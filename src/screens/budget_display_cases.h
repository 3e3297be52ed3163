#pragma once
// The treasury's and the defence department's budget figures: what the military and social
// spending cost (per day or per year, as the player shows money), the cost of the spending line
// picked, and the treaty pages opened into an object.
#include <span>

#include "screens/display_case_entry.h"

struct DisplayCall;

std::span<const CaseEntry> BudgetDisplayCases();

// Money the figures keep per year, in the period the player shows money in (per day while
// "dayannual:" is on).
float PerShownPeriod(const DisplayCall& call, float perYear);
