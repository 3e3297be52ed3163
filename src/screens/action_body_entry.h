#pragma once
// One entry of the action dispatch: an action id and its body. Each family of action ids keeps a
// list of them; the dispatch table (action_table.cpp) gathers every family's list.
#include <cstdint>

#include "screens/object_action.h"

struct BodyEntry {
  int32_t actionId;
  ActionBody run;
};
