#pragma once
// One entry of the content refresh's dispatch: a display id and its case. Each group of display ids
// gives its entries to the table (display_case_table.cpp).
#include <cstdint>

#include "screens/display_call.h"

struct CaseEntry {
  int32_t displayId;
  DisplayCase run;
};
