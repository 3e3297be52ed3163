/*
 * Scores a target as attack over defence, 0 meaning it is not to be engaged, and pairs that score
 * with FireAt in one shared table that the engagement step calls through.
 */
#include "units/engagement_rules.h"

#include <cstddef>
#include <limits>

#include "units/unit_combat_profile.h"
#include "units/unit_fire.h"
#include "world/unit_combat_profile.h"

float EngagementScore(CWorld& world, CUnitList& actor, CUnitList& candidate) {
  const int kind = TargetKindOf(candidate);
  if (kind < 0 || kind >= kTargetKindCount) return 0.0f;
  const int mode = AttackModeAgainst(world, actor, candidate);
  const UnitCombatProfile& attacker = CombatProfileOf(world, actor);
  const float attack = mode == attack_mode::kFortified ? attacker.fortifiedAttack
                                                       : attacker.attackByTargetKind[static_cast<std::size_t>(kind)];
  // The negated comparison also turns a NaN attack into 0, and the mode is checked before it
  // indexes the defence table.
  if (!(attack > 0.0f) || mode < 0 || mode >= attack_mode::kCount) return 0.0f;
  const float defence = CombatProfileOf(world, candidate).defenceByMode[static_cast<std::size_t>(mode)];
  return defence > 0.0f ? attack / defence : std::numeric_limits<float>::max();
}

const EngagementRules& ProgramEngagementRules() {
  static const EngagementRules rules{EngagementScore, FireAt};
  return rules;
}
