#pragma once
// The display cases of the selection panel's unit marks: whether a unit is bound or hovered, its
// supply and loading flags, its group number; and of the bound unit type: the product a structure
// yields most of, and the type's local counters.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitMarkDisplayCases();
