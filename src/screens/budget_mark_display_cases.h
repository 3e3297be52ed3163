#pragma once
// The display cases of the budget and treaty marks: the limits of the spending average, of the
// research and military levels, a social category's share of the social spending, a setting row's
// bit, a product row's shortage flags, and whether the local region holds treaties with the focus
// region.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> BudgetMarkDisplayCases();
