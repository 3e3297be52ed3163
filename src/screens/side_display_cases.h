#pragma once
// The display cases of the world's two sides and of political leaning: the bound region's sphere
// band as a colour word, a picture and a side name; a side named by the bound number; the bound
// region's political leaning as a picture and a word.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> SideDisplayCases();
