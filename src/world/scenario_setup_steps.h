#pragma once
// The steps of setting up a loaded scenario or saved game (CWorld::SetupLoadedScenario), in the
// order it runs them.
#include <cstdint>

class CWorld;

inline constexpr uint32_t kHighestRegionId = 12899;

// Theatres, areas, unit-type counters and leader defaults.
void SetupGameData(CWorld& world, bool newGame);
// Outside the map editor: economy defaults, player slots, command units, and for a new game each
// region's one-time initialisation, the scenario's grants and relations.
void SetupRegions(CWorld& world, bool newGame);
// Every cell: link flags, area ownership, and for a new game owners from ids to player slots.
void SetupHexes(CWorld& world, bool newGame);
// Every unit: its type, its owner, the data check, its links, its base and its hex.
void SetupUnits(CWorld& world, bool newGame);

// The player slot of the region with a scenario id (0 when no region has it). An id above the
// highest region id counts as the highest.
int SlotOfRegionId(CWorld& world, uint32_t id);
