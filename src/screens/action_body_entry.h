#pragma once
// One entry of the action dispatch table: an action id and its body. Each family of action ids
// keeps its entries in a file of its own and hands them to the table (action_table.cpp).
#include <cstdint>

#include "screens/object_action.h"

struct BodyEntry {
  int32_t actionId;
  ActionBody run;
};
