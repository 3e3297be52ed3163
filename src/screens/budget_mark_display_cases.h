#pragma once
// The display cases of the budget and treaty marks: the spending average's limits, a social
// category's share of the social spending, and whether the local region holds treaties with the
// focus region.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> BudgetMarkDisplayCases();
