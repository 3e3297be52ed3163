#pragma once
// The display cases of the bound region's standing: government picture, approval bars, credit
// rating, treasury sign, allied and warring counts, relation colour, parent and bloc marks, the
// population values of another region at the bound region's output, technologies and unit types by
// number, product status and borrowing limit.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RegionStandingDisplayCases();
