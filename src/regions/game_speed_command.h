#pragma once
// System command 0x8003: the game speed (ticks per second, 0 = paused). In multiplayer a running
// speed applies at once on every machine (a peer applies system commands on arrival) and a pause at
// the command's due tick; in single player every speed applies at once.
class CWorld;

// Stand-in until the clock and AI threads exist: stores the speed in the pass that applies it; there
// are no threads to wake and no screen to refresh yet.
void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed);
