#pragma once
// The part of a session's start that every machine of the game runs alike on its world, before the
// clock runs the first tick: the game-state block takes the session's command delay and kind.
#include <cstdint>

class CWorld;
class HexMap;

// The hex sweep's steps per tick on a fresh world: the map's cells / 720 + 1.
int32_t FreshSweepStepsPerTick(const HexMap& map);

// The tick window, the session kind and the turn type are copied from the session settings into the
// game-state block, so that every command posted from here on is due a whole tick window after its
// posting. A block that cannot run is repaired as a fresh world's would be: a sweep register of 0
// becomes 1, no sweep steps per tick become cells ÷ 720 + 1, no days per batch become 1. The clock's
// gate takes the block's speed.
void ApplySessionSettingsToGameState(CWorld& world);
