#pragma once
// The treasury's and the defence department's budget figures: what the military and social
// spending cost (per day or per year, as the player shows money), the cost of the spending line
// picked, and the treaty pages opened into an object.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> BudgetDisplayCases();
