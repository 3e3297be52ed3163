#pragma once
// The machinery a session's start sets going, through the world's port: the quit events cleared
// first, then the simulation thread, the background loader and the region AI threads in their
// roster's order (sim/ai_threads.h). Every thread parks until a speed above 0 is chosen.
#include "platform/result_codes.h"

class CWorld;

// Starts the session's threads (window thread). When any of them cannot be created, those already
// started are stopped and joined and the result is kResultFail: nothing is left running.
ResultCode StartSessionThreads(CWorld& world);
