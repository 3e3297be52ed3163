#pragma once
// The hot-key groups' keys, the group number in the object's obUdef: 1154 selects the group's
// units, 1155 adds them to the selection, 1156 makes the selection the group (its other units
// leave it), 1157 adds the selection to the group.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> GroupKeyActions();
