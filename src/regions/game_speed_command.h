#pragma once
// System command 0x8003: the game speed (ticks per second, 0 = paused). In multiplayer a running
// speed applies at once on every machine (a peer applies system commands on arrival) and a pause at
// the command's due tick; in single player every speed applies at once.
class CWorld;

// Stores the speed in the pass that applies it through the world's clock gate, which wakes the
// simulation thread when the speed is above 0 (the AI threads, when they come, wait on it too).
void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed);
