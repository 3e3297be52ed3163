// A unit's two combat values follow its qualities, strength and disorder, and a recompute marks the
// combat profile stale: a unit whose values were never computed cannot hurt anyone.
#include <gtest/gtest.h>

#include <cmath>

#include "units/unit_combat_fields.h"
#include "world/unit.h"

namespace unit_combat_values_test {

TEST(UnitCombatValues, BaseAndEffectiveValuesFollowQualitiesStrengthAndDisorder) {
  struct Case {
    const char* name;
    float readiness, training, morale, disorder, experience, strength;
    float base, effective;
  };
  const Case cases[] = {
      // sqrt((0 + 0.8) x (0.7 + 1)) x (0.7 + 0.2) x 100 x min(0 + 0.2, 1.3)
      {"a fresh unit of the sample", 0.7f, 0.7f, 0.0f, 0.0f, 0.0f, 100.0f,
       std::sqrt(0.8f * 1.7f) * 0.9f * 100.0f * 0.2f, std::sqrt(0.8f * 1.7f) * 0.9f * 100.0f * 0.2f},
      {"high morale is capped at 1.3", 0.5f, 0.0f, 2.0f, 0.0f, 0.2f, 10.0f, 1.0f * 0.7f * 10.0f * 1.3f,
       1.0f * 0.7f * 10.0f * 1.3f},
      {"disorder lowers the effective value only", 0.5f, 0.0f, 2.0f, 0.51f, 0.2f, 10.0f, 9.1f, 0.5f * 9.1f},
      {"no strength, no value", 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CUnitList unit;
    QualityA(unit.rec) = c.readiness;
    QualityB(unit.rec) = c.training;
    QualityC(unit.rec) = c.morale;
    QualityD(unit.rec) = c.disorder;
    QualityEField(unit.rec) = c.experience;
    unit.rec.strength = c.strength;
    unit.rec.stateFlags = kCombatProfileValid;
    unit.RecomputeCombatValues();
    EXPECT_NEAR(BaseCombatValue(unit.rec), c.base, 1e-4f * (1.0f + c.base));
    EXPECT_NEAR(EffectiveCombatValue(unit.rec), c.effective, 1e-4f * (1.0f + c.effective));
    EXPECT_EQ(unit.rec.stateFlags & kCombatProfileValid, 0u);
  }
}

}  // namespace unit_combat_values_test
