#pragma once
// The display case of the mark of a hex with a structure at its centre (1982).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HexOccupantDisplayCases();
