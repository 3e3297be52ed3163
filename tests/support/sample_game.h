#pragma once
// The project's sample game (content/, "Marrowsea": a 64 x 40 map with seven regions) loaded into a
// world as a new game's start loads it, with the regions' player slots given and the scenario's
// default region local; the clock stands at the start of the scenario's first day. For the tests
// that prove the content plays and the benchmarks that run it.
// The scenario's game-data tables go into `tables` when given (the program's own, SimTables(), for a
// game whose computer players read them), else into a set thrown away after the load.
#include <cstdint>

#include "platform/result_codes.h"

class CWorld;
struct SimulationTables;

ResultCode LoadSampleGame(CWorld& world, SimulationTables* tables = nullptr);

// The loaded sample begun as a new game's start begins it, played from `localSlot`, which takes
// `localStatus` (a human player's or the computer's): the units' schedules, the session's settings
// over the game state (a fresh sweep, a day a batch), the fresh world's set-up (cabinets appointed)
// and the first day (the population placed). The number of units scheduled.
uint32_t BeginSampleAsNewGame(CWorld& world, int localSlot, int32_t localStatus);
