#pragma once
// What the news and mail pages show of a news item.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> NewsItemDisplayCases();
