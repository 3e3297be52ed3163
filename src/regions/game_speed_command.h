#pragma once
// System command 0x8003: the game speed (ticks per second, 0 = paused). In single player every speed
// applies at once (the working pass) and never again at the command's due tick, so a pause followed
// by a resume cannot pause the game a second time when the pause falls due. In multiplayer a running
// speed applies at once on every machine (a peer applies system commands on arrival) and a pause at
// the command's due tick.
class CWorld;

// `confirmed`: the pass at the command's due tick; else the pass at once. In the pass that applies
// it: stores the speed (a negative one counts as 0) through the world's
// clock gate, which wakes the simulation thread when the speed is above 0; keeps the level of a
// running speed as the level to resume at; tells the interface whether the game is paused and has
// the screens read it again, so that every machine's speed bar shows the speed its clock runs at.
void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed);
