#pragma once
// The map editor's palette and pickers.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> EditorPaletteDisplayCases();
