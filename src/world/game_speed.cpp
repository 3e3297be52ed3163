#include "world/game_speed.h"

#include "world/world.h"

void SetGameSpeed(CWorld& world, int level, bool) { world.gameState.gameSpeed = level; }
