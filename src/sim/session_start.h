#pragma once
// The part of a session's start that every machine of the game runs alike on its world, before the
// clock runs the first tick: the game-state block takes the session's command delay and kind.
class CWorld;

// A sweep register of 0 becomes 1; the tick window, the session kind and the turn type are copied
// from the session settings into the game-state block, so that every command posted from here on is
// due a whole tick window after its posting.
void ApplySessionSettingsToGameState(CWorld& world);
