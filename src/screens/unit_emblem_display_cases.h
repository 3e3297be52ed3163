#pragma once
// The display case of the unit bar's flag emblem (2115).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitEmblemDisplayCases();
