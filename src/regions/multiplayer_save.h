#pragma once
// System command 0x8004: a multiplayer save, written by every machine at the same point of the game:
// at the command's due tick while the game runs, at once while it is paused. The immediate pass runs
// under the command-queue lock, so posting and the intake take the save's earlier locks before it
// (immediate_pass_locks.h).
class CWorld;

// Writes the saved game under the scenario's name (in the "Multiplayer\\" subfolder of the save
// folder during a session) in the pass that matches the clock's state.
void SaveMultiplayerGame(CWorld& world, bool confirmed);
