#pragma once
// One entry of the content refresh's dispatch: a display id and its case. Each group of display
// ids lists its entries in a file of its own; the dispatch table gathers the groups.
#include <cstdint>

#include "screens/display_call.h"

struct CaseEntry {
  int32_t displayId;
  DisplayCase run;
};
