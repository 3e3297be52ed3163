#pragma once
// The project's sample game (content/, "Marrowsea": a 64 x 40 map with seven regions) loaded into a
// world as a new game's start loads it, with the regions' player slots given and the scenario's
// default region local; the clock stands at the start of the scenario's first day. For the tests
// that prove the content plays and the benchmarks that run it.
#include "platform/result_codes.h"

class CWorld;

ResultCode LoadSampleGame(CWorld& world);
