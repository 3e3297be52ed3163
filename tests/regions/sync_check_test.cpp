// The sync check on two machines of the sample game: every day's end each posts its checksum
// tables, and each compares the other's with its own. Worlds in step raise nothing; a difference
// planted on one machine is caught at the next day's end on both, with the pause, the chat line and
// log lines that name the family and the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "regions/sync_checksums.h"
#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "world/world.h"

namespace sync_check_test {

constexpr uint32_t kSyncPauseBit = 0x80;  // option word 3, "syncpause:"
constexpr uint32_t kSeed = 41;

std::vector<std::string> SyncErrors(const RecordingGameShellPort& port) {
  std::vector<std::string> lines = port.CallsOf("WriteLogLine");
  std::erase_if(lines, [](const std::string& line) { return line.find("Sync Error") == std::string::npos; });
  return lines;
}

bool Holds(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class SyncCheck : public ::testing::Test {
 protected:
  SyncCheck()
      : inSaves_{saves_.path()},
        clocks([](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, kSeed) {
    // The option's default pauses the game at a sync failure.
    Options().flagWords[3] = GameOptions{}.flagWords[3];
    pair.host().gameState.gameSpeed = 3;
    pair.peer().gameState.gameSpeed = 3;
  }
  ~SyncCheck() override { Options().flagWords[3] = savedWord_; }

  RecordingGameShellPort& PortOf(CWorld& world) { return static_cast<RecordingGameShellPort&>(world.Port()); }
  // To the end of the current day and on until the tables posted there have run on both machines.
  // The harness stops at a difference it sees, at the latest at the day's end: the rest is run apart.
  std::string RunPastDayEnd() {
    const uint32_t toDayEnd = pair.host().gameState.ticksLeftInDay;
    const uint32_t after = pair.tickWindow() + 2;
    const std::string toEnd = clocks.Run(toDayEnd, toDayEnd);
    return toEnd + clocks.Run(after, after);
  }

 private:
  const ScopedGameFloatMode floatMode_;
  TempFolder saves_;
  const ScopedCurrentFolder inSaves_;
  const uint32_t savedWord_ = Options().flagWords[3];

 protected:
  LockstepClocks clocks;
  LockstepPair& pair = clocks.pair;
};

TEST_F(SyncCheck, WorldsInStepRaiseNothingAndAPlantedDifferenceIsNamedAtTheNextDay) {
  ASSERT_EQ(RunPastDayEnd(), "");
  ASSERT_FALSE(pair.host().syncChecksums.empty());
  EXPECT_EQ(pair.host().syncChecksums.size(), pair.peer().syncChecksums.size());
  EXPECT_TRUE(SyncErrors(PortOf(pair.host())).empty());
  EXPECT_TRUE(SyncErrors(PortOf(pair.peer())).empty());
  EXPECT_GT(pair.host().gameState.gameSpeed, 0);
  // The day's check shows in the log of each: its tables sent and the other's compared.
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const std::vector<std::string> lines = PortOf(*world).CallsOf("WriteLogLine");
    const int other = world == &pair.host() ? LockstepPair::kPeerRegion : LockstepPair::kHostRegion;
    EXPECT_TRUE(Holds(lines, "Sync check of day " + std::to_string(world->gameState.currentDay) + ": " +
                                 std::to_string(world->syncChecksums.size()) + " tables sent"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(Holds(lines, "Sync check from player " + std::to_string(other) + ": " +
                                 std::to_string(world->syncChecksums.size()) + " tables compared"))
        << ::testing::PrintToString(lines);
  }

  // One region's unit counter differs on the peer (nothing recomputes it from other state).
  pair.peer().PlayerRegion(2)->unitCounter += 1000;
  EXPECT_NE(RunPastDayEnd(), "");  // the harness sees it too

  size_t regionType = 0;
  while (regionType < pair.host().syncChecksums.size() && pair.host().syncChecksums[regionType].name != "region")
    ++regionType;
  ASSERT_LT(regionType, pair.host().syncChecksums.size());
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    SCOPED_TRACE(world == &pair.host() ? "host" : "peer");
    const int other = world == &pair.host() ? LockstepPair::kPeerRegion : LockstepPair::kHostRegion;
    const std::vector<std::string> errors = SyncErrors(PortOf(*world));
    EXPECT_TRUE(Holds(errors, "Sync Error in Entry - From Player " + std::to_string(other) + ", Type " +
                                  std::to_string(regionType) + ", Entry # "))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(Holds(errors, "Type " + std::to_string(regionType) + " is the region family"))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(Holds(PortOf(*world).CallsOf("SendChatLine"), "Sync Error - Game Paused."));
    EXPECT_EQ(world->gameState.gameSpeed, 0);
  }
}

TEST_F(SyncCheck, TablesOfAnotherLengthAreReportedByTheirCounts) {
  ASSERT_EQ(RunPastDayEnd(), "");
  const std::vector<uint8_t> shorter(pair.host().syncChecksums[0].entries.size() + 1, 0);
  CompareSyncChecksums(pair.host(), LockstepPair::kPeerRegion, 0, shorter);
  const std::string expected = "Sync Error - From Player 2, Type 0, ourentries: " + std::to_string(shorter.size() - 1) +
                               ", theirentries: " + std::to_string(shorter.size());
  EXPECT_TRUE(Holds(SyncErrors(PortOf(pair.host())), expected));
  // Nothing for this machine's own region or a type it has no table of.
  PortOf(pair.host()).Clear();
  CompareSyncChecksums(pair.host(), LockstepPair::kHostRegion, 0, shorter);
  CompareSyncChecksums(pair.host(), LockstepPair::kPeerRegion, 10000, shorter);
  EXPECT_TRUE(SyncErrors(PortOf(pair.host())).empty());
}

// With "syncpause:" off the failure is reported and the game goes on; its line says so.
TEST_F(SyncCheck, WithThePauseOptionOffTheLineSaysTheGameGoesOn) {
  ASSERT_EQ(RunPastDayEnd(), "");
  ASSERT_GT(pair.host().gameState.gameSpeed, 0);
  Options().flagWords[3] &= ~kSyncPauseBit;
  const std::vector<uint8_t> shorter(pair.host().syncChecksums[0].entries.size() + 1, 0);
  CompareSyncChecksums(pair.host(), LockstepPair::kPeerRegion, 0, shorter);
  EXPECT_FALSE(SyncErrors(PortOf(pair.host())).empty());
  const std::vector<std::string> chat = PortOf(pair.host()).CallsOf("SendChatLine");
  EXPECT_TRUE(Holds(chat, "Sync Error - Game Not Paused.")) << ::testing::PrintToString(chat);
  EXPECT_FALSE(Holds(chat, "Game Paused."));
  EXPECT_GT(pair.host().gameState.gameSpeed, 0);
}

}  // namespace sync_check_test
