#pragma once
// The hit of a shot: an area strike on every unit of a hex, and the result of one hit on one target
// (its loss, its destruction or its disorder and retreat, the news and the attacker's gains).
#include <cstdint>

class CUnitList;
class CWorld;

// An area strike of `attacker` on `hex` with hit chance `chance`: every live unit there that may be
// struck (no deep unit, an aircraft only at rest), the chance shrinking by 0.8 after each of the
// first four, then the hex's facility.
void ResolveHit(CWorld& world, CUnitList& attacker, uint32_t hex, float chance);

// One hit of `attacker` on `target` in `mode` (attack_mode) with hit chance `chance`: 1 when it was
// applied, 0 when the target is dead or the attack has no value (nothing changes then). A target
// that falls below its threshold is removed inside the call.
int ApplyCombatResult(CWorld& world, CUnitList& attacker, CUnitList& target, int mode, float chance);
