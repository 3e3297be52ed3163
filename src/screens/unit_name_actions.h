#pragma once
// The unit name popup's actions: the name typed becomes the unit's, or the unit's name goes.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitNameActions();
