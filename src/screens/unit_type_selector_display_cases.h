#pragma once
// The display cases that pick a text or a picture frame by a small selector of the bound unit type:
// 436 the specialty name, 1652 the icon kind, 1653 the age band.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitTypeSelectorDisplayCases();
