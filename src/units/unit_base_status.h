#pragma once
// Whether a free unit counts as based, resting where a base can serve it: decided every 6 ticks of
// its turns. Other rules (loading, break-off, the sight update) read the based flag.
#include "units/free_unit_turn_state.h"

void UpdateBaseStatus(FreeTurnState& turn);
