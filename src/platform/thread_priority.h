#pragma once
// Thread priorities. Real-time scheduling needs privileges that a game rarely has; a refusal is
// reported and the thread keeps running at its normal priority.
#include <thread>

namespace platform {

// Asks for the highest round-robin real-time priority; false when the system refuses.
bool RaiseToTimeCriticalPriority(std::thread& thread);

}  // namespace platform
