#pragma once
// The display cases of the map editor's switches: each check box shows the brush bit it sets, so a
// hot key that switches a bit shows on its box too.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> MapEditorDisplayCases();
