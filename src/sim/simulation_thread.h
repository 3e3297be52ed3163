#pragma once
// The simulation thread: it parks while the game is paused and, while it runs, runs the clock batch
// after batch (sim/game_clock.h). A session's start asks the shell to run it; the session's end sets
// its quit event and waits for it. Every way out returns up the stack, so the thread always ends by
// returning from its procedure with nothing of its own left behind.
#include "platform/manual_reset_event.h"

class CWorld;
class ClockMachine;
class GameClock;
struct ClockSettings;

// Exit code of a thread asked to end while it waited between batches.
inline constexpr int kSimulationThreadQuit = 13;

// The thread's loop over a clock and its machine, in the game's floating-point mode: waits until the
// game runs, then runs a batch, again and again. Returns 13 when asked to end while waiting, or the
// clock's exit code (11 or 12) when asked to end inside a day.
int RunSimulationThread(GameClock& clock, ClockMachine& machine);
// The simulation thread's procedure on a world: its clock on the world's gate and `quit`, with the
// program's steps.
int SimulationThreadMain(CWorld& world, const ClockSettings& settings, platform::ManualResetEvent& quit);
// At session start (window thread): the shell runs the simulation thread on the world with the
// program's clock settings. False when the thread could not be created.
bool StartSimulationClock(CWorld& world);
