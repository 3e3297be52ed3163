// The rating of every unit when fog of war is on at a game's start: the spotted sets, which a new
// unit starts with full, are worked out for every unit at once.
#include <gtest/gtest.h>

#include "sim/fog_of_war_pass.h"
#include "support/movement_world.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace unit_ai_evaluation_test {

using namespace movement_world;

TEST(UnitAiEvaluation, WithFogOfWarEveryUnitIsHiddenFromRegionsThatCannotSeeIt) {
  for (const bool fog : {false, true}) {
    CWorld world;
    Build(world);
    if (fog) world.sessionSettings.optionFlags = session_options::kFogOfWar;
    world.unitTypes[kInfantry].byte166 = 40;  // threshold 44: beyond region 2's 20
    world.PlayerRegion(2)->confirmed.milSpendIntelligence = 1.0f;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(3, 3));
    for (uint32_t& word : unit.rec.spotted.words) word = ~0u;
    EvaluateAllUnitsForAi(world);
    EXPECT_EQ(unit.rec.spotted.Has(2), !fog);
    EXPECT_TRUE(unit.rec.spotted.Has(1));
  }
}

}  // namespace unit_ai_evaluation_test
