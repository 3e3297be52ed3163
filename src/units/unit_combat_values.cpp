// The combat values of a unit: the base value from its qualities and strength, and the effective
// value, the base lowered by disorder. Every fight reads them through the combat profile, which a
// recompute marks stale.
#include <algorithm>
#include <cmath>

#include "units/unit_combat_fields.h"
#include "world/unit.h"

void CUnitList::RecomputeCombatValues() {
  const float experience = QualityEField(rec);
  const float training = QualityB(rec);
  const float readiness = QualityA(rec);
  const float morale = QualityC(rec);
  const float disorder = QualityD(rec);
  const float base = std::sqrt(std::max(0.0f, (experience + 0.8f) * (training + 1.0f))) * (readiness + 0.2f) *
                     rec.strength * std::min(morale + 0.2f, 1.3f);
  rec.attack = base;
  rec.defence = disorder > 0.0f ? (1.01f - disorder) * base : base;
  ClearUnitFlags(rec.stateFlags, kCombatProfileValid);
}
