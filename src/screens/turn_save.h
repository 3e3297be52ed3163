#pragma once
// The quick save of a timed-turn game: the game is saved as "TurnSave" once per turn, as the player
// starts the next turn.
#include <optional>

#include "platform/result_codes.h"

class CWorld;

inline constexpr char kTurnSaveName[] = "TurnSave";

// Whether the game is played in timed turns, where the quick save is the turn's save.
bool PlaysTimedTurns(const CWorld& world);

// Only in a timed-turn game whose turn has ended (the turn-running clock flag clear): writes the
// saved game "TurnSave", marks the turn running, takes the turn's length from the session settings
// and restarts the clock at the speed level the turn ended at (level 2 when none was kept). The
// save's result, or nothing when no turn save was due (a second call in the same turn). The next
// turn starts even when the save failed: the game goes on, and the caller says the save failed.
std::optional<ResultCode> TurnSave(CWorld& world);
