#pragma once
// The display cases of the department lists: land, operations, research and technologies,
// production, and the region lists of the state department and the score popup.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> DepartmentListCases();
