#pragma once
// What firing does to the unit that fired: it turns toward its target, uses supplies, gains practice
// and sits out the next engagements.
class CUnitList;
class CWorld;

// The mode of the recovery-only call (no shot: supplies, practice and cooldown alone).
inline constexpr int kRecoveryOnly = -2;

// The after-effects of a shot of `mode` (attack_mode) on the unit that fired, or kRecoveryOnly.
void ShowImpact(CWorld& world, CUnitList& unit, int mode);
