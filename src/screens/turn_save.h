#pragma once
// The quick save of a timed-turn game: the game is saved as "TurnSave" once per turn, as the player
// starts the next turn.
class CWorld;

inline constexpr char kTurnSaveName[] = "TurnSave";

// Only in a timed-turn game whose turn has ended (the turn-running clock flag clear): writes the
// saved game "TurnSave", marks the turn running, takes the turn's length from the session settings
// and restarts the clock at the speed level the turn ended at (level 2 when none was kept). True
// when it saved; a second call in the same turn does nothing.
bool TurnSave(CWorld& world);
