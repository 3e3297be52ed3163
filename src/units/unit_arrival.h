#pragma once
// A free unit standing on its destination: a patrol goes on to its next leg, a plain route ends and
// the reached destination is cancelled.
#include "units/free_unit_turn_state.h"

void SettleArrival(FreeTurnState& turn);
