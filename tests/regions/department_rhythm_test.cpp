// The rare rhythms of the departments' daily steps: due on the day whose count, with the region's
// base and the session's random word, leaves the residue; every day while "cheat eventnow" is on in
// a game alone.
#include <gtest/gtest.h>

#include "command_world.h"
#include "regions/cabinet_steps.h"
#include "support/scoped_cheat_switch.h"

namespace department_rhythm_test {

TEST(DepartmentRhythm, DueOnItsResidueOrEveryDayWhileTheEventSwitchIsOnInAGameAlone) {
  CWorld world;
  BuildCommandWorld(world, 2);
  world.gameState.startDay = 100;
  world.gameState.currentDay = 130;
  world.sessionSettings.sessionRandom = 5;
  struct Case {
    int32_t base;
    bool on, network, due;
  };
  // 30 days, 5 and the base: a base of 474 leaves 9 modulo 500.
  const Case cases[] = {
      {474, false, false, true}, {475, false, false, false}, {475, true, false, true},
      {475, true, true, false},  {-26, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " on " << c.on << " network " << c.network);
    const ScopedCheatSwitch cheat(GameOptions::kCheatEventNow, c.on);
    world.net->multiplayer = c.network;
    EXPECT_EQ(DepartmentRhythmDue(world, c.base, 500, 9), c.due);
  }
  world.net->multiplayer = false;
}

}  // namespace department_rhythm_test
