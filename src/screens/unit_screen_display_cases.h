#pragma once
// The display cases of the unit screens' choices: specialty icons, the unit and unit-type
// sub-screens, the selected unit's tooltip and a listed unit's reserve markers; with the rules they
// choose by.
#include <optional>
#include <span>
#include <string_view>

#include "screens/display_case_entry.h"

struct UnitType;

std::span<const CaseEntry> UnitScreenDisplayCases();

// Opens the named screen under the object being refreshed, without an open parameter, and shows
// the object.
void OpenSubScreen(DisplayCall& call, std::string_view name);

// The specialty icon (a "milspecs" entry) that slot 0..7 of a type's panel shows; -1 for none.
int SpecialtyIcon(const UnitType& type, int slot);
// The entry of the unit-screen table that suits a unit of the type.
int UnitScreenEntry(const UnitType& type);
// The branch (0..3) a base of the type serves; nothing for a type that is no base of its own.
std::optional<int> BaseBranch(const UnitType& type);
