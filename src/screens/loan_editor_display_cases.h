#pragma once
// The loan editor's view of the payment it prepares.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> LoanEditorDisplayCases();
