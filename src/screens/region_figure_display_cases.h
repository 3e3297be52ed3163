#pragma once
// The region's figures the department pages show by the bound number: statistics, the social
// effects and cost rates, the tax lines' income, the intelligence figures, the military total and the
// land controls' marks.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionFigureDisplayCases();
