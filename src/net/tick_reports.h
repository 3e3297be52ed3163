#pragma once
// Tick reports: every "SysACKSlices" ticks each machine tells every player, itself included, how far
// its clock has run (message 0x20005), and a clock runs its next tick only while no peer lags too
// far behind.
#include <cstdint>
#include <vector>

#include "platform/result_codes.h"

class CNetStage;

// Sends this machine's report of `tick` to every player, itself included (its own copy arrives
// through the intake); 0x80004005 and nothing sent when no session is connected.
ResultCode SendTickReport(CNetStage& stage, uint32_t tick);

// True outside a network session (or without a slot table). Otherwise, in unsigned arithmetic: when
// `tick` > `tickWindow` - 2, false while a slot in use (this machine's own included) has last
// reported a tick below `tick` - `tickWindow` + 2; true when `tick` <= `tickWindow` - 2, so a window
// below 2 never holds the clock. The reported ticks are stored by the network thread and read here
// on the simulation thread, so both sides access them atomically.
bool ArePeersWithinLag(const CNetStage& stage, uint32_t tick, uint32_t tickWindow);
// The slots in use that hold the clock at `tick` by the same rule, in slot order (none where
// ArePeersWithinLag is true).
std::vector<int> SlotsBehind(const CNetStage& stage, uint32_t tick, uint32_t tickWindow);
