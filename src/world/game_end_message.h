#pragma once
// The window's game-end popup: the shared outcome is the same on every machine, but whether this
// machine's player won is only this machine's view, so it travels as a game event to the window
// (through the world's port) and never into the world.
class CWorld;

void PostGameEndMessage(CWorld& world, bool localRegionWon);
// `region` reached the game's designated hex: the game is won for it (every machine alike), and the
// window hears whether that was this machine's player.
void WinAtDesignatedHex(CWorld& world, int region);
