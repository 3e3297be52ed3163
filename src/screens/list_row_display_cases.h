#pragma once
// The display cases the department lists' row screens show: a row's hex, research item and product.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ListRowDisplayCases();
