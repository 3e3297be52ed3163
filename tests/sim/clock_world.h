#pragma once
// The world the clock's tests run: the sample world (tests/support/sample_world.h) with the economy
// world's economy, in a session of the default tick window, at the start of a day.
#include "sim/clock_pacing.h"
#include "sim/session_start.h"
#include "support/economy_world.h"
#include "support/sample_world.h"
#include "world/session_settings.h"
#include "world/world.h"

inline void BuildClockWorld(CWorld& world) {
  BuildSampleWorld(world);
  GiveEconomy(world);
  world.sessionSettings.tickWindow = kDefaultTickWindow;
  ApplySessionSettingsToGameState(world);
  world.gameState.ticksLeftInDay = kTicksPerDay;
  GiveCapitals(world);
}
