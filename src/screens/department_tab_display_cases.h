#pragma once
// The open department page's cabinet posts as tabs: a post's title, whether the player keeps it,
// and its help texts.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> DepartmentTabDisplayCases();
