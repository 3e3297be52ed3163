#pragma once
// The unit-type panel's values of the bound type for the region shown: scaled, base, against a
// target kind, weighted by its category; and the bound unit's total weight.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitTypeValueDisplayCases();
