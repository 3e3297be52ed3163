/*
 * Fills the session record in one pass: a header, then the rules, taken partly from the player's
 * options and partly from fixed values, and last a random number and the program version.
 */
#include "gui/session_settings_message.h"

#include <cstdlib>
#include <cstring>

#include "data/game_options.h"
#include "world/session_settings.h"

namespace {
constexpr uint32_t kNetworkSession = 2;
constexpr uint32_t kDefaultOptionFlags = 0x00B2B081;
constexpr uint32_t kDefaultSetupFlags = 0x28;
}  // namespace

void InitSessionSettingsMessage(SessionSettingsRecord& record, const GameOptions& options, bool multiplayer,
                                const std::function<uint32_t()>& random) {
  // Clearing first means padding and any field not assigned below go out as zero, not as leftover
  // memory.
  std::memset(&record, 0, sizeof record);
  record.messageId = kSessionSettingsMessage;
  record.messageSize = sizeof record;
  record.tickWindow = kDefaultTickWindow;
  record.sessionKind = multiplayer ? kNetworkSession : 0;
  record.turnType = static_cast<uint32_t>(options.defaultTurnType);
  record.difficulty[0] = options.difficulty;
  record.difficulty[1] = options.difficultyFollowers[0];
  // The follower arrays do not map one to one onto record arrays: the first two difficulty
  // followers land here, while the third becomes randomEvents further down.
  record.difficulty[2] = options.difficultyFollowers[1];
  record.resources = 2;
  record.gameLength = 0;
  record.techTreeDefault = 1;
  record.optionFlags = kDefaultOptionFlags;
  record.setupFlags = kDefaultSetupFlags;
  record.word44 = 0;
  record.turnLength = options.turnLength;
  record.turnTimer = options.turnTimer;
  record.startupTimer = options.startupTimer;
  record.initialFunds = 2;
  record.reserveLimit = options.reserveLimit;
  record.aiStance = options.aiStance;
  // Likewise, the two followers of aiStance fill two separately named fields.
  record.approvalEffect = options.aiStanceFollowers[0];
  record.unitInitSetting = options.aiStanceFollowers[1];
  record.randomEvents = options.difficultyFollowers[2];
  record.word72 = 0;
  // An empty function tests false and falls back to std::rand, whose sequence depends on seeding
  // done elsewhere.
  record.sessionRandom = random ? random() : static_cast<uint32_t>(std::rand());
  record.programVersion = kSessionProgramVersion;
}
