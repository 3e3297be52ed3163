#pragma once
// The game speed as the shell sets it. Stand-in: the level is stored as the speed, with no clock to
// wake and no multiplayer rules.
class CWorld;

void SetGameSpeed(CWorld& world, int level, bool confirmed);
