#pragma once
// The department strips' choices and the unit department's branch filter: a department or a
// sub-department picked shows its screen and page; a branch picked narrows the selection.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> DepartmentSelectionBodies();
