#pragma once
// The research panels' marks of an item: whether the bound entry can start (757), a technology's
// name (758), the entry's state icon (759); the region's hotspot kind on the bound hex (761) and the
// regions a news item names (880).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ResearchStateDisplayCases();
