#pragma once
// The land department's product detail lists of the product picked: the products it needs (877),
// and those that need it with its output and civil use (883), by their link to it.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ProductDetailListCases();
