#pragma once
// The map and unit actions of the department screens: the map centred on a region's capital, a
// listed hex or unit; unit placement started from a list or a check box; the placed unit cycled;
// the selection's order flag, selection mode and order at a hex; a targeting mode; and a listed
// unit's order mask or cancelled orders as game commands.
#include <cstdint>
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapUnitActions();

// The hex becomes the selected hex and the map centres on it; hex 0 (none) moves nothing.
void SelectAndCentreOnHex(ActionContext& context, uint32_t hex);
