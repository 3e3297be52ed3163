#pragma once
// The state report written to the session log after every batch of days: on the first batch (or on
// every batch when `fullBreakdown`) each player's economy and the whole map's; on every batch the
// turn, the local region's manpower, and the thread's floating-point mode with the sweep register,
// so that the logs of the machines of a network game can be compared line by line.
#include <functional>
#include <string_view>

class CWorld;

// Hands each line (with its closing newline) to `write`. Simulation thread, under the simulation
// lock.
void WriteDailyLog(CWorld& world, bool fullBreakdown, const std::function<void(std::string_view)>& write);

// The same into the session log, flushed at the end; nothing while logging is off.
void WriteDailyLogToSession(CWorld& world, bool fullBreakdown);
