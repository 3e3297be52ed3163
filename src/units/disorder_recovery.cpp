#include "units/disorder_recovery.h"

#include <algorithm>

#include "units/unit_fight_fields.h"
#include "world/unit.h"

namespace {
constexpr uint32_t kCombatProfileValid = 1u << 30;  // state flag
}  // namespace

bool RecoverFromDisorder(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  float& disorder = QualityD(rec);
  if (!(disorder > 0.0f)) return false;
  disorder =
      std::max(0.0f, disorder - (rec.qualityFactors[0] + rec.qualityFactors[1] + rec.qualityFactors[2]) / 150.0f);
  unit.RecomputeCombatValues();
  rec.stateFlags &= ~kCombatProfileValid;
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  return true;
}
