#pragma once
// A unit that must leave its hex picks a neighbour to step to: backing away from a hex (a retreat,
// or away from its own facing), or stepping ahead into the hex it faces. Both try the six directions
// ordered around the preferred one and take the first hex the unit's group can enter and its owner
// lets it stand on, then redirect the unit there.
#include <cstdint>

#include "world/step_rules.h"

class CUnitList;
class CWorld;

// How the unit's group, amphibious flag and branch let it step from hex to hex.
StepRules UnitStepRules(const CUnitList& unit);
// Whether the unit may step into `hex` where it stands: its owner lets it stand there, or the hex is
// foreign water where no facility stands.
bool MayStepInto(CWorld& world, const CUnitList& unit, uint32_t hex);

// Backs the unit away from `from` (its own hex: away from its facing). Returns whether a step was
// ordered; an aircraft plans its next step instead and always answers yes.
bool StepFromHex(CWorld& world, CUnitList& unit, uint32_t from);
// Steps the unit into the neighbour it faces, or the first one around it that it may enter. Returns
// the chosen hex's move cost, or the last cost seen when none qualified (0 when none was passable).
uint32_t PickFacingHex(CWorld& world, CUnitList& unit);
