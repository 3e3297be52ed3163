#pragma once
// The rules the program's fighting turns engage by: the combat's score of a target and its shot.
#include "units/target_search.h"

// How much `actor` would like to engage `candidate`: its attack against the candidate's kind of
// target (its fortified attack against a dug-in unit) over the candidate's defence against the mode
// it would attack in; a target without defence against it scores highest.
float EngagementScore(CWorld& world, CUnitList& actor, CUnitList& candidate);

// The score above and FireAt.
const EngagementRules& ProgramEngagementRules();
