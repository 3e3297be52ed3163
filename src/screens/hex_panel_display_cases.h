#pragma once
// The map panels' words of a hex and a unit: the capital marker of the selected hex, the hex's
// place name (with its position where the panel asks for it), the kinds of units placed on it and
// the types that can be built or placed there, the unit's label and strength.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HexPanelDisplayCases();
