#pragma once
// The display cases of the panels' small marks: objects always hidden, buttons dimmed without a
// selection in their binding slot, marks of the bound number, the second selection and the player's
// options, fixed texts and the lobby's session options.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> PanelMarkDisplayCases();
