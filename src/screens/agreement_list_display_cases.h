#pragma once
// The display cases of the agreements lists that name no treaties: what the bound region pays the
// world market (307), what it pays the player's region (546) and what it is paid by it (547).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> AgreementListDisplayCases();
