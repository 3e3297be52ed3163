#pragma once
// The options screen's check boxes.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> OptionCheckDisplayCases();
