#pragma once
// The display cases of a unit's and a unit type's figures in the unit screens: the products a type
// makes (1318, 1381), the quality of a unit and of the structure at a hex's centre (1612, 1775) and
// the day of a unit's last order (1363).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> UnitFigureDisplayCases();
