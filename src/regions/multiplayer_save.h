#pragma once
// System command 0x8004: a multiplayer save, written by every machine at the same point of the game:
// at the command's due tick while the game runs, at once while it is paused. The immediate pass runs
// under the command-queue lock, so posting and the intake take the save's earlier locks before it
// (immediate_pass_locks.h).
#include <string>
#include <string_view>

class CWorld;

// "MPSAVE-<scenario>-<n>" (in the "Multiplayer\\" subfolder of the save folder during a session), n
// the session's random number plus the current tick, alike on every machine; the host announces
// "SAVEGAME:  <name>" in the chat to every slot. Written in the pass that matches the clock's state.
void SaveMultiplayerGame(CWorld& world, bool confirmed);
// The save's name for the current tick.
std::string MultiplayerSaveName(CWorld& world);
// A text made fit for a file name: letters, digits, blanks, '-', '_' and inner '.' stay, anything
// else (separators, "..", control bytes) becomes '_'; an empty text becomes "Multiplayer Game".
std::string SafeSaveNamePart(std::string_view text);
