#pragma once
// The bound hex's marks on the hex panel, over the units standing there.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> HexUnitMarkDisplayCases();
