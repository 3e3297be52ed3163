#pragma once
// The research panel's and the technology tree's display ids (405 to 627): the region's technology
// level, research spending and levels, a technology's data and prerequisites, a research entry's.
#include <cstdint>
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ResearchDisplayCases();

// The "milregions" entry of a mask of region letters: 0 for every region, i for letter i alone, 32
// for none or a mix.
int RegionLetterListEntry(uint32_t mask);
