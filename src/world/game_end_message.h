#pragma once
// The window's game-end popup: the shared outcome is the same on every machine, but whether this
// machine's player won is only this machine's view, so it travels as a window message and never into
// the world.
void PostGameEndMessage(bool localRegionWon);
