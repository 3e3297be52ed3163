#pragma once
// The world tension level with a level to be reached at least (-1: none, as at the end of the day).
class CWorld;

void UpdateWorldTension(CWorld& world, int level);
