#pragma once
// The panels' words and small pictures chosen by the bound value: a localised list's entry as a
// text, or a picture's frame with that entry as its tooltip (departments' pages, social and tax
// lines, products, defence nodes, satellites, unit classes and kinds).
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> DepartmentWordDisplayCases();
