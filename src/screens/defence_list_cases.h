#pragma once
// The defence department's main list of placed defence units.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> DefenceListCases();
