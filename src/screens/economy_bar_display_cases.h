#pragma once
// The economy's bars as the department screens show them: the bound region's tax, spending and
// military levels from its working copy (the changes this machine posted included), each bar over
// its level's range (a tax bar with its rate as the tooltip), and the rates and readiness beside them.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> EconomyBarDisplayCases();
