#pragma once
// Unit services that a region's strike on the opposing bloc leader and the fighting turns use: the
// region's strategic force, and the launch of a wave from a unit carried by a launcher or carrier.
// Callers hold the units lock or run on the simulation thread under the simulation lock.
#include <cstdint>

class CommandOutbox;
class CUnitList;
class CWorld;

// The unit whose stack is the region's strategic force list: its command unit, which the computer
// player's standing orders fill with launchers. Null when the region has none (or it is gone).
CUnitList* StrategicForceUnit(CWorld& world, int region);

// The launch of a wave of at most `most` elements from `unit`, which sits in its carrier's stack,
// against its target (or its carrier's): the wave becomes a unit of its own that enters the
// carrier's hex and makes for the target's hex. A struck region that was not at war with the
// owner marks the owner and, when its computer player runs here, declares war on it: posted at once
// when `declarations` is null (a unit's turn, under the simulation lock alone), else queued there
// for the caller to post once it releases the units lock. Returns the number of elements launched,
// 0 when none (no carrier, no valid, seen, hostile target in reach: the unit then drops its target).
int UpdateCarried(CWorld& world, CUnitList& unit, int most, CommandOutbox* declarations = nullptr);

// The size of a carrier's wave when a new one starts: half its strength, or its carrying capacity
// per element times its strength over 24 when more, rounded and held within 1..10.
int WaveSize(float carrierStrength, float capacityPerElement);
