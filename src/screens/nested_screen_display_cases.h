#pragma once
// The display cases that open a screen inside their object: a department's quick-filter screen, the
// pages of the defence, research and state views the controller keeps, the state page of the bound
// region ("STA_UN" for region 0, else "STA_S1") and the defence page of the second selection
// ("DEF_S5_F2_F" with units selected, else "DEF_S5_F2_G"); and the marks and values of those views.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> NestedScreenDisplayCases();
