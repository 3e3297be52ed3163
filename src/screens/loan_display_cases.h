#pragma once
// The loans page's values.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LoanDisplayCases();
