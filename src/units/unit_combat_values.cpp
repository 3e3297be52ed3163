// The combat values of a unit.
#include "world/unit.h"

namespace {
constexpr uint32_t kCombatProfileValid = 1u << 30;  // third flag word: the cached combat profile holds
}  // namespace

// Stand-in until combat is built: the cached combat profile is marked stale, so that it is rebuilt
// from the unit's strength and state when it is next used; the stored values stay.
void CUnitList::RecomputeCombatValues() { rec.stateFlags &= ~kCombatProfileValid; }
