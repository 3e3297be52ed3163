#pragma once
// The turn of a free unit (on the map, not carried) at its visit by the unit tick scheduler: the
// preparation, the review of its hex, turning and motion with the change of hex, the arrival at its
// destination or the next step of its route with the steering toward it, and the rearming of its
// activity clocks with its next delay. Simulation thread, under the simulation lock; reads the
// confirmed order block and the confirmed region state only.
#include <cstdint>
#include <optional>

class CUnitList;
class CWorld;

// One turn for the `elapsed` ticks since the last one; `wasUnchanged` tells whether the unit was
// unchanged at the start of the visit before this one. The delay before the next turn, or nothing
// when the unit is gone (its entry must not be touched).
std::optional<int32_t> RunFreeUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged);
