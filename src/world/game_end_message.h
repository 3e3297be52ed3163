#pragma once
// The window's game-end popup: the shared outcome is the same on every machine, but whether this
// machine's player won is only this machine's view, so it travels as a game event to the window
// (through the world's port) and never into the world.
class CWorld;

void PostGameEndMessage(CWorld& world, bool localRegionWon);
