#pragma once
// The display cases of the production and trade panels: one product of the bound region (the bound
// number 0..10), its stock and yearly flows, the state's settings of it, the world market's terms,
// and the slide bars that show them.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ProductDisplayCases();
