#pragma once
// The motion of a free unit in its turn: it turns toward its target facing at a limited rate, moves
// by its velocity while it has fuel (wearing as it goes), drifts back to its hex centre when it has
// no step to take, and changes hex when its position crosses into a neighbour, entering that hex.
#include "units/free_unit_turn_state.h"

// Turns the facing and the aim toward their targets. True when the facing is within 60 degrees of
// its target, so that the unit may move this turn.
bool TurnUnit(FreeTurnState& turn);

// Whether a unit under a destination order moves this turn: no enemy on its hex (ground and naval
// units), turned near enough to its heading (unless fatigued), and nothing holding it.
bool MayMove(FreeTurnState& turn, bool turnedEnough);

// One movement step: fuel paid, the offset moved, wear. False when the fuel ran out (the unit stays).
bool MovementStep(FreeTurnState& turn);

enum class HexChange {
  kNone,     // still within its hex
  kRefused,  // the hex crossed into may not be entered: the unit is put back on its hex centre
  kEntered,  // the unit stands on the new hex
  kGone,     // the unit did not survive the entry
};
// After a movement step: the hex the unit's position lies in, entered when it is another one.
HexChange ChangeHexIfCrossed(FreeTurnState& turn);
