#pragma once
// The preparation of a free unit's turn that changes its orders before it moves: a unit that cannot
// stay on its hex steps ahead or is lost, a unit following a second unit keeps after it, a return
// order sends it back, an aircraft without orders heads home, a flyer low on fuel slows down and a
// base holding more aircraft than it can sends the fullest away.
#include "units/free_unit_turn_state.h"

// Before the unit's standing values are used: the step out of a hex it cannot stay on, the second
// unit, the return order, the out-of-fuel rule of flyers and the loss. False when the unit was lost
// (removed; its turn ends without a new delay).
bool PrepareOrders(FreeTurnState& turn);
// After the entry set and the stay permission: the range, the fuel check of an aircraft with a base
// and the base overflow.
void PrepareRangeAndBase(FreeTurnState& turn);
