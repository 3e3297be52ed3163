#pragma once
// A product's figures from the region's product row chosen by the bound number: whether production
// covers consumption, and the amount and value traded on the world market with their sign.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ProductRowDisplayCases();
