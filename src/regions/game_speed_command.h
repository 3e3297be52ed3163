#pragma once
// System command 0x8003: the game speed (ticks per second, 0 = paused) in argument 1; in argument 2,
// the pause point a resume chosen while paused ends (world/clock_gate.h), else 0.
//
// In single player every speed applies at once (the working pass) and never again at the command's
// due tick, so a pause followed by a resume cannot pause the game a second time when the pause falls
// due. In a network game every speed applies at its due tick on every machine (the confirmed pass),
// so that a pause and a speed change crossing on their way apply in one order everywhere; a resume
// of a paused game also applies at once (a peer applies system commands on arrival) on every machine
// standing at its pause point, since a paused clock reaches no due tick.
#include <cstdint>

class CWorld;

// `confirmed`: the pass at the command's due tick; else the pass at once. In the pass that applies
// it: stores the speed (a negative one counts as 0) through the world's clock gate, which wakes the
// simulation thread when the speed is above 0; keeps the level of a running speed as the level to
// resume at; tells the interface whether the game is paused and has the screens read it again, so
// that every machine's speed bar shows the speed its clock runs at.
void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed, uint32_t pausePoint);
