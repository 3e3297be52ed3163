#pragma once
class CWorld;

// The active regions of slots 1..N without a parent region whose sphere band is `level`.
int CountPlayersAtLevel(CWorld& world, int level);
