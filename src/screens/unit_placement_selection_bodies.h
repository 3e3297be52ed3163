#pragma once
// Placing a new unit from a list of unit types: the type picked waits for its hex on the map.
#include <cstdint>
#include <span>

#include "screens/action_body_entry.h"

class CGameInterface;

// The map's next click places a unit of the type: the selection ends and the placement mode starts.
void BeginUnitPlacement(CGameInterface& ui, int32_t unitType);

std::span<const BodyEntry> UnitPlacementSelectionBodies();
