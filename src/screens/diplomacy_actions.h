#pragma once
// The diplomacy actions: war declared, relations broken, loans taken and repaid, the relation and
// policy masks toward the focus region, the region policy bits, the trade entry carried out, the
// diplomacy popup opened, the offer's terms, the focus region stepped through the active regions
// and the regions the player flags. Every change of a region is a game command sent to the peers.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> DiplomacyActions();

class CWorld;
// The next (step > 0) or previous (step < 0; 0 counts as -1) region after `current` that is in play
// (status neither 0 nor 5) and is not `skip`, the numbers wrapping around; `current` when there is
// none.
int NextActiveRegion(CWorld& world, int current, int step, int skip);
