// The combat values of a unit.
#include <algorithm>
#include <cmath>

#include "units/unit_combat_fields.h"
#include "world/unit.h"

// The base value grows with experience and training (under a square root), readiness, strength and
// morale (counted up to 1.1); disorder lowers the effective value in proportion, never to 0 while the
// unit has strength. The cached combat profile, built from both, is rebuilt at its next use.
void CUnitList::RecomputeCombatValues() {
  const float base = std::sqrt((QualityEField(rec) + 0.8f) * (QualityB(rec) + 1.0f)) * (QualityA(rec) + 0.2f) *
                     rec.strength * std::min(QualityC(rec) + 0.2f, 1.3f);
  rec.attack = base;
  rec.defence = QualityD(rec) > 0.0f ? (1.01f - QualityD(rec)) * base : base;
  rec.stateFlags &= ~kCombatProfileValid;
}
