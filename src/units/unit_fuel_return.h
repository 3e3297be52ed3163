#pragma once
// An aircraft under way watches its fuel: where it can be supplied it stops to refuel when its tank
// runs low (or the next hex offers no stop); elsewhere it turns home to its base when what is left
// no longer carries it there and back.
#include "units/free_unit_turn_state.h"

// Runs before the next step is planned, for an aircraft that is not attached and is under way.
void ReviewFuelOnTheWay(FreeTurnState& turn);
