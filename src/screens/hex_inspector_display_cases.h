#pragma once
// The hex inspector's displays of the bound hex (map editor and game).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HexInspectorDisplayCases();
