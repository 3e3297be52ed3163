#pragma once
// The display cases of the unit detail panels: the bound unit's own values, where it stands, and the
// worth of a hex's units and of the selected unit.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitDetailDisplayCases();
