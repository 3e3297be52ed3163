#pragma once
// The department actions: the department and sub-department tabs, the cabinet, the open page's
// row bits and option mask, the pages the player hides, the panel choices, and the bound region's
// procurement and reserve bytes, satellite counts and news flags. Region changes are game commands
// of the local region sent to the peers; the rest is this machine's interface.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> DepartmentActions();
