#include "units/disorder_recovery.h"

#include <algorithm>

#include "units/unit_combat_fields.h"
#include "world/unit.h"

bool RecoverFromDisorder(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  float& disorder = QualityD(rec);
  if (!(disorder > 0.0f)) return false;
  disorder = std::max(0.0f, disorder - (QualityA(rec) + QualityB(rec) + QualityC(rec)) / 150.0f);
  unit.RecomputeCombatValues();  // the combat values follow the disorder; the profile is rebuilt
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  return true;
}
