#pragma once
// The display cases of the research panels: a research or build entry's picture, its state while
// queued, under way or done, a technology's category and description, a unit type's required
// technology, and the news item a panel shows (its department, value and text).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ResearchItemDisplayCases();
