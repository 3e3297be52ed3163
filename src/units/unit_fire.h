#pragma once
// One shot of a unit at a target unit: whether it may fire at all (the war test, the reach, the
// sight), the hit, and what firing does to the attacker (its aim, supplies and practice, and the
// exposure of a hunter that gave itself away). Runs on the simulation thread under the units lock.
#include <cstdint>

class CUnitList;
class CWorld;

// Fires `attacker` at `target`; nonzero when a hit was applied. A target that may not be fired at,
// is out of reach or unseen costs the attacker its target (unless it holds it). The target may be
// destroyed and removed inside the call: then it is dead, and callers check IsLive() and never use
// it further.
int FireAt(CWorld& world, CUnitList& attacker, CUnitList& target);

// The attack mode `attacker` uses against `target` (attack_mode).
int AttackModeAgainst(CWorld& world, const CUnitList& attacker, const CUnitList& target);
// Whether the regions' relations let `attacker` fire at `target`.
bool MayFireAt(CWorld& world, const CUnitList& attacker, const CUnitList& target);
// The chance that a shot of `attacker` reaches `target`: (N - n + 1) / N for a reach of N - 1 and a
// need of n, 0 beyond the reach or for a weapon without range against the target's class.
float HitChanceAt(const CWorld& world, const CUnitList& attacker, const CUnitList& target);
// Whether `attacker` sees `target` (an attached unit and a game without fog of war always do).
bool AttackerSees(CWorld& world, const CUnitList& attacker, const CUnitList& target);
