#pragma once
// What the interface controller itself holds, as the units and interface screens show it: its
// option flag, the unit type being placed, the selected branch's words and the scenario's name.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> InterfaceControllerDisplayCases();
