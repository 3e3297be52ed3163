#pragma once
// A chat line's row: the sender's region as its flag, and the line as "sender : text".
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> ChatLineDisplayCases();
