#pragma once
// The game screen's view switches, overlay switches, version and the panels they choose.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> InterfaceViewDisplayCases();
