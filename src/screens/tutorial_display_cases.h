#pragma once
// The display cases of the tutorial's popup: the current step's title (1915) and body (1917), the
// mark of a step that waits for a click (1916) and Continue (1919), shown when it waits for none.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> TutorialDisplayCases();
