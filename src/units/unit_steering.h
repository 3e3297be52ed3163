#pragma once
// The next step of a free unit on its route and the steering toward it: whenever the unit reaches
// the hex of its planned step (or has none planned), the route gives the next direction, the step is
// checked, and the velocity and target facing are set to carry the unit first to the middle of the
// hex edge on that side, then to the centre of the next hex.
#include "units/free_unit_turn_state.h"

class CUnitPath;

// Plans the next step where one is due and steers the unit toward it.
void PlanNextStepAndSteer(FreeTurnState& turn);

// The end of the route the path leads to now: its start when it is walked backwards, else its goal.
uint32_t PathEnd(const CUnitPath& path);
