#pragma once
// A sync failure seen on this machine: the machines' worlds have parted, because a peer's checksum
// tables differ from this machine's or because a peer's command arrived after its due tick had run
// here. Nothing is repaired; the players are told at once.
class CWorld;

// Pauses the game when the player's "syncpause:" option is on (its default) and says "Sync Error -
// Game Paused." in the chat to every player (the pause also travels to the peers as a game
// command); with the option off the line says "Sync Error - Game Not Paused.", since the game goes
// on. The caller writes what failed in the session log.
void ReportSyncError(CWorld& world);
