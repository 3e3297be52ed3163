// Sixty days of the sample at war on two machines with everything that rides and flies at work: the
// fleet carriers launch their air wings at enemy ships and units in reach and take them back, the air
// bases launch their fighters, the rockets leave their launchers, the bureaus fill up their agents.
// The units, the map's cells and the clocks are compared after every tick, the whole digests every
// hour of game time and at each day's end; the carriers must really launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "world/unit_record.h"
#include "world/world.h"

namespace carriers_lockstep_test {

constexpr uint32_t kDays = kSanitizerTree ? 3 : 60;
constexpr uint32_t kSeed = 54;
constexpr uint32_t kCompareEvery = 60;
constexpr uint16_t kCarrierWing = 130;
constexpr uint16_t kFighter = 110;
constexpr uint16_t kAgents = 349;

struct Seen {
  int waves = 0;   // aircraft of a wing's type flying free of their carrier
  int agents = 0;  // agents at their bureaus
};

Seen Look(CWorld& world) {
  Seen seen;
  world.ForEachUnit([&](CUnitList& unit) {
    if (!unit.IsLive()) return true;
    const bool wingType = unit.rec.typeNumber == kCarrierWing || unit.rec.typeNumber == kFighter;
    if (wingType && unit.rec.carrier == 0) ++seen.waves;
    if (unit.rec.typeNumber == kAgents && (unit.rec.flags & unit_flags::kBaseBound) != 0) ++seen.agents;
    return true;
  });
  return seen;
}

TEST(CarriersLockstep, TheSampleAtWarWithItsCarriersRunsAlikeForSixtyDays) {
  const ScopedGameFloatMode floatMode;
  const sample_war::ScopedWarOrders orders;
  LockstepClocks clocks([](CWorld& world) { ASSERT_EQ(sample_war::BuildSampleWarWithCarriers(world), kResultOk); },
                        kDefaultTickWindow, kSeed);
  int daysWithWaves = 0;
  int mostAgents = 0;
  for (uint32_t day = 0; day < kDays; ++day) {
    const std::string difference = clocks.Run(kTicksPerDay, kCompareEvery);
    ASSERT_TRUE(difference.empty()) << "day " << day << ": " << difference;
    const Seen seen = Look(clocks.pair.host());
    daysWithWaves += seen.waves > 0 ? 1 : 0;
    mostAgents = std::max(mostAgents, seen.agents);
  }
  EXPECT_GT(daysWithWaves, 0) << "no carrier or air base launched a wave";
  EXPECT_GT(mostAgents, 0) << "no bureau filled up its agents";
}

}  // namespace carriers_lockstep_test
