#pragma once
// System command 0x8004: a multiplayer save, written by every machine at the same point of the game:
// at the command's due tick while the game runs, at once while it is paused.
class CWorld;

// Stand-in until saved games can be written during a session: traces the save it would write.
void SaveMultiplayerGame(CWorld& world, bool confirmed);
