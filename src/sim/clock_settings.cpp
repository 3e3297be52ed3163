/*
 * Gathers the clock's settings by value from the application settings, the option flag words and
 * the world's port. The fields pacing and autosavePrefix are not set here and keep their defaults.
 */
#include "sim/clock_settings.h"

#include "data/game_options.h"
#include "platform/app_settings.h"
#include "world/world.h"

namespace {
constexpr uint32_t kFastTurnBit = 1u << 6;               // "fastturn:", options flag word 3
constexpr uint32_t kNoMultiplayerAutosaveBit = 1u << 8;  // "nomplayautosave:", flag word 3
}  // namespace

ClockSettings ProgramClockSettings(CWorld& world) {
  const CApp& app = App();
  const GameOptions& options = Options();
  ClockSettings settings;
  settings.tickReportInterval = app.tickReportInterval;
  settings.peerWaitSleepMs = app.simulationSleep;
  settings.peerWaitSleepSkip = app.skipSleep;
  settings.autosaveTurns = options.autosaveTurns;
  settings.fastTurn = (options.flagWords[3] & kFastTurnBit) != 0;
  settings.noMultiplayerAutosave = (options.flagWords[3] & kNoMultiplayerAutosaveBit) != 0;
  settings.fullDailyLog = (options.flagWords[3] & GameOptions::kOutLogDefBit) != 0;
  // This switch sits in flagWordAfter, not in word 3 with the three flags above.
  settings.skipTicks = (options.flagWordAfter & GameOptions::kCheatEndDay) != 0;
  settings.playerName = world.Port().PlayerName();
  return settings;
}
