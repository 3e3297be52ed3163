#pragma once
// A sync failure seen on this machine: the machines' worlds have parted, because a peer's checksum
// tables differ from this machine's or because a peer's command arrived after its due tick had run
// here. Nothing is repaired; the players are told at once.
class CWorld;

// Pauses the game when the player's "syncpause:" option is on and says "Sync Error - Game Paused."
// in the chat to every player (the pause also travels to the peers as a game command). The caller
// writes what failed in the session log.
void ReportSyncError(CWorld& world);
