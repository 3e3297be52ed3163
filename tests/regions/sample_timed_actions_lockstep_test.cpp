// The sample game's timed actions on two machines of one game, minute tick by minute tick: the pact
// of day 12, the war of day 30 and the reinforcements of day 31 happen on the same tick on both, and
// their worlds stay equal throughout.
#include <gtest/gtest.h>

#include "support/lockstep_clocks.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/scheduled_action.h"
#include "world/unit.h"
#include "world/world.h"

namespace sample_timed_actions_lockstep_test {

// Loads the sample game on both machines and runs them together up to the tick of the scheduled
// war, checks that the war has not begun, then runs that single tick and a further day. The due
// tick is read from the host's schedule and checked against the calendar, so the run lengths
// follow from the data. The helpers translate region ids into region numbers, which the war sets,
// treaty sets and unit owners use.
constexpr uint32_t kTicksPerDay = 1440;
constexpr uint32_t kCompareEvery = 720;
constexpr uint32_t kSeed = 31;
constexpr uint32_t kQuarrow = 60;
constexpr uint32_t kIshmerre = 70;
constexpr uint32_t kCalvessa = 10;
constexpr uint32_t kOrunTal = 20;
constexpr int kNonAggressionSlot = 2;
constexpr uint16_t kInfantry = 10;
constexpr uint32_t kWarNews = 611;

// The id must belong to a region of the loaded game, because the lookup result is dereferenced
// directly.
int SlotOf(CWorld& world, uint32_t id) { return world.FindRegionById(id)->regionNumber; }

// War has to stand in the confirmed sets of both regions; a one-sided entry gives false.
bool AtWar(CWorld& world, uint32_t a, uint32_t b) {
  return world.FindRegionById(a)->confirmed.warSet.Has(SlotOf(world, b)) &&
         world.FindRegionById(b)->confirmed.warSet.Has(SlotOf(world, a));
}

int InfantryOf(CWorld& world, uint32_t id) {
  const int slot = SlotOf(world, id);
  int count = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == slot && unit.IsLive() && unit.rec.typeNumber == kInfantry) ++count;
    return true;
  });
  return count;
}

bool HasNews(CWorld& world, int region, uint32_t eventId) {
  bool found = false;
  world.news.ForEachItem(region, [&](CNewsList& item) {
    // The visit goes on after a match, so the earlier result is kept; otherwise a later item would
    // reset it.
    found = found || item.rec.eventId == eventId;
    return true;
  });
  return found;
}

TEST(SampleTimedActions, TheScheduledWarBreaksOutOnBothMachinesOnItsTick) {
  // Declared before the clocks so that loading and every tick run in this mode, and it is restored
  // after they are gone.
  const ScopedGameFloatMode floatMode;
  LockstepClocks clocks(LockstepClocks::LoadSample, kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  CWorld& host = pair.host();
  const uint32_t start = LoadCurrentTick(host);
  ASSERT_EQ(host.scheduledActions.Count(), 5u);
  uint32_t warTick = 0;
  host.scheduledActions.ForEach([&](const ScheduledAction& action) {
    if (action.actionCode == 2) warTick = action.dueTick;
  });
  // Day 1 starts at the first tick, so day 30 begins after 29 full days: 29 x 1440 + 480 = 42240
  // ticks, which is eight hours into that day.
  ASSERT_EQ(warTick, start + 29 * kTicksPerDay + 480) << "the morning of the 30th day";

  // Stops with the war still due, so the single tick run below is the one that starts it.
  ASSERT_EQ(clocks.Run(warTick - start, kCompareEvery), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_TRUE(
        world->FindRegionById(kCalvessa)->confirmed.treatySets[kNonAggressionSlot].Has(SlotOf(*world, kOrunTal)));
    EXPECT_FALSE(AtWar(*world, kQuarrow, kIshmerre)) << "not before its tick";
  }
  // Counted just before the war, so changes in the first 29 days do not matter; the host's number
  // serves for both worlds.
  const int infantryBefore = InfantryOf(host, kIshmerre);
  ASSERT_EQ(clocks.Run(1), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) EXPECT_TRUE(AtWar(*world, kQuarrow, kIshmerre));
  // Each machine's player reads of it.
  EXPECT_TRUE(HasNews(host, LockstepPair::kHostRegion, kWarNews));
  EXPECT_TRUE(HasNews(pair.peer(), LockstepPair::kPeerRegion, kWarNews));

  // One more day reaches the same hour of day 31, late enough for the reinforcements and for the
  // schedule to run empty.
  ASSERT_EQ(clocks.Run(kTicksPerDay, kCompareEvery), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(InfantryOf(*world, kIshmerre), infantryBefore + 6) << "the reinforcements of day 31";
    EXPECT_EQ(world->scheduledActions.Count(), 0u);
  }
}

}  // namespace sample_timed_actions_lockstep_test
