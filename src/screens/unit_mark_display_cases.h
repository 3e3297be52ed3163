#pragma once
// The display cases of the selection panel's unit marks: whether a unit is bound or hovered, its
// supply and loading flags, and its group number.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitMarkDisplayCases();
