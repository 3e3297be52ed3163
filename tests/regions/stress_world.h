#pragma once
// The game of the stress runs: the sample world (tests/support/sample_world.h) with a third region
// run by the computer, the economy world's economy and bands of hexes, a few cities, unit types of
// every kind the commands make (ground, air, naval, structures, a facility with a production row, a
// pooled type), units of each region on their hexes and in their schedule lists, technologies, and
// an event definition for every event id, so that what the commands do makes news. The session
// runs with its default tick window, chance events and, when asked, limited sighting.
#include <cstdint>
#include <vector>

class CWorld;

namespace stress_world {
inline constexpr int kRegions = 3;
inline constexpr uint32_t kStartTick = 1000;
// The unit types the world defines (1..7) and the technologies (1..6).
inline constexpr int kUnitTypes = 7;
inline constexpr int kTechs = 6;
}  // namespace stress_world

void BuildStressWorld(CWorld& world, bool fogOfWar);
