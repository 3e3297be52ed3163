#pragma once
// The region AI threads of a session: which player slots get one, and the loop each runs. A thread
// waits while the game is paused, runs one AI pass for its region while the region is active, and
// pauses 50 ms between passes; it ends when the AI threads' quit event is set.
#include <functional>
#include <vector>

#include "sim/region_ai_state.h"

class CWorld;
class ClockMachine;

// Pause between two passes of one AI thread.
inline constexpr unsigned kAiPassIntervalMs = 50;

// The player slots that get an AI thread, in their start order. In single player every slot 0..N
// but the local one; in multiplayer, on the host only, every such slot whose region is not played
// from a connected peer's machine, and on any other peer none. Then, in every case, the local slot
// (its thread gives the player's own region the AI's automatic help).
std::vector<int> AiThreadSlots(CWorld& world);

// One AI pass for a slot's region with what its AI keeps between passes (RegionAiRunPass in the
// program; a test counts them).
using AiPass = std::function<void(CWorld& world, int slot, RegionAiState& ai)>;

// The AI thread's loop on `machine` (its waits on the clock gate and the AI quit event), in the
// game's floating-point mode. The thread owns its region's AI state from its start (RegionAiInit)
// to its end. Returns the slot + 100, its exit code.
int RunAiThread(CWorld& world, int slot, ClockMachine& machine, const AiPass& pass);
