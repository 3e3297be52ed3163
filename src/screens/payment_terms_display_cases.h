#pragma once
// The loan editor's payment being prepared.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> PaymentTermsDisplayCases();
