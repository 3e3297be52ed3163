#pragma once
// The queue part of the simulation's minute tick: once per tick, before the unit work, the
// simulation thread applies every queued command whose due tick has come, in queue order, to the
// confirmed copy. The clock stores the tick (StoreCurrentTick) before draining it, and the drain marks
// the tick drained in the queue: a peer's command due by a drained tick is refused on arrival as a
// sync failure (command_intake.h); one loaded from a file with its due tick passed runs at the next
// drain.
class CWorld;

// Reads the first command under the command-queue lock, applies it under the simulation lock
// (taking the two one at a time), unlinks and frees it under the command-queue lock, until the queue is empty
// or its first command is due after the current tick. Returns the number of commands applied.
int DrainCommandQueue(CWorld& world);
