#pragma once
// The display cases of the cabinet screen: the open post's minister and marks, and its page.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> CabinetDisplayCases();
