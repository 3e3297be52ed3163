#pragma once
// The region AI's operations planner: once a game day (the second planning phase) the region looks at
// its map position. It raises AI requests to guard its installations, adjusts their levels, places
// installations, gives standing orders and peace-time upgrades to its units, lets a hostile claimant
// take a hex back, sends other regions' agents against its installations, keeps its hotspots over the
// world's zones and turns them, and the attack and landing targets of the region strategy, into
// requests. It acts only through posted commands and the requests it links into its own list.
#include <cstdint>

#include "sim/region_ai_state.h"

class CWorld;

// The planner of the region at `slot` (a RegionAiPlanner). The pass calls it inside the simulation
// lock, so the unit list and the hex chains hold still while it reads them.
void AiPlanOperations(CWorld& world, int slot, RegionAiState& ai);

// The number of days over which the region's installations are examined, each on the day its position
// picks: (7 - confirmed "defcon") x 10, halved when the defence orders have 0x8 or 0x10 and the
// treasury exceeds 2e9; never below 1 (a "defcon" of 7 or more examines every installation daily).
int OperationsCheckPeriod(int32_t defcon, uint32_t defenceOrders, float treasury);

// The remainder of a signed value by a positive period, in 0..period - 1.
int NonNegativeModulo(int value, int period);
