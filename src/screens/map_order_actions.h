#pragma once
// Orders given from the map's menus: 2060 gives the selected units the order kind of its value at
// the selected hex (the map object's menu "POPUPMENUMAPO" offers it), 2061 at the hex under the map
// pointer.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapOrderActions();
