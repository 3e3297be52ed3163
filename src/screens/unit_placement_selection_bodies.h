#pragma once
// Placing a new unit from a list of unit types: the type picked waits for its hex on the map.
#include <cstdint>
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitPlacementSelectionBodies();
