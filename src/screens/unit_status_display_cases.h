#pragma once
// The bound unit's strength and status, the bound type's base value and value against a kind.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitStatusDisplayCases();
