#pragma once
// The display cases of the selection's totals: 1751 sums the selected units up
// (CGameInterface::SumSelectedUnits), 1475 shows how many are selected, 1476 their cost, 1477 their
// strength, 1478 their average readiness; 1650 shows only while units are selected.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> SelectionTotalDisplayCases();
