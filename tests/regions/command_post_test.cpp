// Posting, the network intake and the drain: which copy each changes and how the outstanding-change
// counter follows.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "command_world.h"
#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/command_queue.h"

namespace command_post_test {

int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

std::unique_ptr<CGameCommand> Command(CWorld& world, uint32_t code, int region, int32_t a1 = 0, int32_t a2 = 0,
                                      int32_t a3 = 0) {
  auto command = CGameCommand::Init(world, code, region);
  command->rec.arg1 = a1;
  command->rec.arg2 = a2;
  command->rec.arg3 = a3;
  return command;
}

// A command as a peer would have stamped and sent it (due at the window's end unless given).
std::vector<uint8_t> PeerMessage(CWorld& world, uint32_t code, int region, uint32_t counter, int32_t a1 = 0,
                                 int32_t a2 = 0, uint32_t dueTick = 0) {
  auto command = Command(world, code, region, a1, a2);
  command->rec.sequence = static_cast<uint32_t>(region) << 24 | counter;
  if (dueTick != 0) command->rec.dueTick = dueTick;
  return command->ToMessage();
}

bool CopiesEqual(const CRegion& region) {
  return std::memcmp(&region.working, &region.confirmed, sizeof(RegionState)) == 0;
}

class CommandPost : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildCommandWorld(world, 3, 100);
    world.SetPort(&shell);
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  void RunTick(uint32_t tick) {
    StoreCurrentTick(world, tick);
    DrainCommandQueue(world);
  }

  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(CommandPost, PostChangesTheWorkingCopyAndTheDrainTheConfirmedCopy) {
  ASSERT_TRUE(CGameCommand::Post(world, Command(world, command_code::kSetBudgetRate, 1, 2, Bits(1.5f)), true));
  CRegion& region = Region(1);
  EXPECT_EQ(region.working.budgetRates[2], 1.5f);
  EXPECT_EQ(region.confirmed.budgetRates[2], 0.0f);
  EXPECT_EQ(region.outstandingChanges, 1);
  EXPECT_EQ(region.commandSequence, 1u);
  const CGameCommand* queued = world.commandQueue.First()->command.get();
  EXPECT_EQ(queued->rec.sequence, 0x01000001u);
  EXPECT_EQ(queued->rec.dueTick, 100 + kTestTickWindow);

  RunTick(104);
  EXPECT_EQ(region.confirmed.budgetRates[2], 0.0f);
  RunTick(105);
  EXPECT_EQ(region.confirmed.budgetRates[2], 1.5f);
  EXPECT_EQ(region.outstandingChanges, 0);
  EXPECT_TRUE(CopiesEqual(region));
  EXPECT_EQ(world.commandQueue.Count(), 0);
}

TEST_F(CommandPost, TheConfirmedStepThatBringsTheCounterToZeroRealignsTheWorkingCopy) {
  CRegion& region = Region(1);
  // A local command with an applier: the applier and the executor each count.
  ASSERT_TRUE(CGameCommand::Post(world, Command(world, command_code::kAddToStateByte, 1, 0, 3), true));
  EXPECT_EQ(region.working.programmesOnOrder[0], 3);
  EXPECT_EQ(region.outstandingChanges, 2);
  // A change that only reaches the confirmed copy comes first; it lowers the counter without a copy.
  ASSERT_TRUE(
      ReceiveCommandMessage(world, PeerMessage(world, command_code::kSetBudgetRate, 1, 40, 4, Bits(2.5f), 101)));
  RunTick(101);
  EXPECT_EQ(region.confirmed.budgetRates[4], 2.5f);
  EXPECT_EQ(region.working.budgetRates[4], 0.0f);
  EXPECT_EQ(region.outstandingChanges, 1);
  // The local command's confirmed applier step brings the counter to 0: the working copy becomes
  // the confirmed copy.
  RunTick(105);
  EXPECT_EQ(region.confirmed.programmesOnOrder[0], 3);
  EXPECT_EQ(region.outstandingChanges, 0);
  EXPECT_TRUE(CopiesEqual(region));
}

TEST_F(CommandPost, APeersCommandChangesOnlyTheConfirmedCopyAndRaisesTheLocalCounter) {
  CRegion& region = Region(2);
  ASSERT_TRUE(ReceiveCommandMessage(world, PeerMessage(world, command_code::kSetDefcon, 2, 0x20, 4)));
  EXPECT_EQ(region.working.defcon, 0);
  EXPECT_EQ(region.outstandingChanges, 0);
  EXPECT_EQ(region.commandSequence, 0x20u);
  // The next local post for that region continues above the peer's number.
  ASSERT_TRUE(CGameCommand::Post(world, Command(world, command_code::kSetReligionState, 2, 9), true));
  EXPECT_EQ(region.commandSequence, 0x21u);
  RunTick(105);
  EXPECT_EQ(region.confirmed.defcon, 3);  // at peace, at most 3
  EXPECT_EQ(region.confirmed.religionState, 9);
  EXPECT_EQ(region.outstandingChanges, 0);
}

TEST_F(CommandPost, APeersSystemCommandPassesOnArrivalAndAgainAtItsDueTick) {
  ScopedSession session(world.Net(), true, false);
  CRegion& region = Region(2);
  world.clockGate.StoreSpeed(world.gameState, 2);
  ASSERT_TRUE(ReceiveCommandMessage(world, PeerMessage(world, command_code::kSetGameSpeed, 2, 1, 8)));
  EXPECT_EQ(world.gameState.gameSpeed, 2);  // a speed change in a network game waits for its due tick
  EXPECT_EQ(region.outstandingChanges, 1);
  ASSERT_TRUE(ReceiveCommandMessage(world, PeerMessage(world, command_code::kSetGameSpeed, 2, 2, 0)));
  EXPECT_EQ(world.gameState.gameSpeed, 2);
  RunTick(105);
  EXPECT_EQ(world.gameState.gameSpeed, 0);  // the raise, then the pause after it
  EXPECT_EQ(region.outstandingChanges, 0);
}

TEST_F(CommandPost, ARefusedPostIsNeitherAppliedNorSentNorQueued) {
  struct Case {
    const char* name;
    int region;
    bool multiplayer;
    bool host;
    int32_t status;
    uint8_t slotState;
  };
  const Case cases[] = {
      {"eliminated region", 2, false, false, region_status::kEliminated, 0},
      {"region not in the game", 2, false, false, region_status::kNone, 0},
      {"client acting for another region", 2, true, false, region_status::kActiveComputer, 0},
      {"region held by a connected player", 2, true, true, region_status::kActiveHuman, net_slot_state::kInUse},
      {"region number 0", 0, false, false, region_status::kActiveComputer, 0},
      {"region number above N", 4, false, false, region_status::kActiveComputer, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildCommandWorld(world, 3, 100);
    ScopedSession session(world.Net(), c.multiplayer, c.host);
    shell.Clear();
    Region(2).status = c.status;
    Region(2).netSlot = 3;
    world.netSlots[3].state = c.slotState;
    EXPECT_FALSE(CGameCommand::Post(world, Command(world, command_code::kSetDefcon, c.region, 2), true));
    EXPECT_TRUE(shell.Sent().empty());
    EXPECT_EQ(world.commandQueue.Count(), 0);
    EXPECT_EQ(Region(2).working.defcon, 0);
    EXPECT_EQ(Region(2).outstandingChanges, 0);
    EXPECT_EQ(Region(2).commandSequence, 0u);
  }
}

TEST_F(CommandPost, TheHostSendsWhatItPostsWithItsStampAndAStaleDueTickAWholeWindowAhead) {
  ScopedSession session(world.Net(), true, true);
  auto late = Command(world, command_code::kSetMarker, 2, 7, 1);
  late->rec.dueTick = 97;  // built a whole window ago
  ASSERT_TRUE(CGameCommand::Post(world, std::move(late), true));
  ASSERT_TRUE(CGameCommand::Post(world, Command(world, command_code::kSetMarker, 1, 7, 1), false));
  const std::vector<RecordingGameShellPort::SentMessage> sent = shell.Sent();
  ASSERT_EQ(sent.size(), 1u);  // the second was posted without sending
  EXPECT_EQ(sent[0].targetPlayer, 0u);
  std::unique_ptr<CGameCommand> received = CGameCommand::FromMessage(sent[0].message, nullptr);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->rec.sequence, 0x02000001u);
  EXPECT_EQ(received->rec.dueTick, 100u + kTestTickWindow);
  EXPECT_TRUE(Region(2).working.markerSet.Has(7));
}

// A poster held up between building a command and posting it (the clock moved on meanwhile) sends
// it due a whole window after the tick it leaves at: due at the tick it was built for, it would reach
// a peer that lags a few ticks after that peer had run the due tick, and only this machine would run
// it. A due tick further ahead stays; with no window it is due at the next tick.
TEST_F(CommandPost, TheDueTickSentIsAWholeWindowAfterTheTickOfSending) {
  struct Case {
    const char* name;
    uint32_t window;
    uint32_t builtAt;
    uint32_t sentAt;
    uint32_t dueTick;  // 0: as built
    uint32_t expected;
  };
  const Case cases[] = {
      {"built and sent in one tick", kTestTickWindow, 100, 100, 0, 100 + kTestTickWindow},
      {"sent a tick later", kTestTickWindow, 100, 101, 0, 101 + kTestTickWindow},
      {"sent a window less one later", kTestTickWindow, 100, 100 + kTestTickWindow - 1, 0, 99 + 2 * kTestTickWindow},
      {"due further ahead than the window", kTestTickWindow, 100, 102, 130, 130},
      {"no window", 0, 100, 103, 0, 104},
  };
  ScopedSession session(world.Net(), true, true);
  uint32_t counter = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.gameState.tickWindow = c.window;
    StoreCurrentTick(world, c.builtAt);
    auto command = Command(world, command_code::kSetMarker, 2, 7, 1);
    if (c.dueTick != 0) command->rec.dueTick = c.dueTick;
    StoreCurrentTick(world, c.sentAt);
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
    const std::vector<RecordingGameShellPort::SentMessage> sent = shell.Sent();
    ASSERT_EQ(sent.size(), ++counter);
    std::unique_ptr<CGameCommand> received = CGameCommand::FromMessage(sent.back().message, nullptr);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->rec.dueTick, c.expected);
  }
}

TEST_F(CommandPost, ARegionThatUsedUpItsCommandNumbersCanPostNoMore) {
  Region(1).commandSequence = kLastSequenceCounter - 1;
  EXPECT_TRUE(CGameCommand::Post(world, Command(world, command_code::kSetReligionState, 1, 1), true));
  EXPECT_EQ(world.commandQueue.First()->command->rec.sequence, 0x01FFFFFEu);
  EXPECT_FALSE(CGameCommand::Post(world, Command(world, command_code::kSetReligionState, 1, 2), true));
  EXPECT_EQ(world.commandQueue.Count(), 1);
  EXPECT_EQ(Region(1).working.religionState, 1);
}

TEST_F(CommandPost, AConfirmedPassThatReturnsEarlyLeavesNoCountOutstanding) {
  CRegion& region = Region(1);
  region.working.treatySets[5].Add(2);
  region.confirmed.treatySets[5].Add(2);
  // Break treaty slot 5 with region 2: the working copy holds it, so the applier, the clearing of
  // the slot and the executor count.
  ASSERT_TRUE(CGameCommand::Post(world, Command(world, command_code::kBreakTreatySlot, 1, 2, 5, 0), true));
  EXPECT_EQ(region.outstandingChanges, 3);
  // Before the due tick the confirmed copy loses the slot another way: the confirmed pass of the
  // applier finds nothing to do and returns without its counter step.
  region.confirmed.treatySets[5].Remove(2);
  RunTick(105);
  EXPECT_EQ(region.outstandingChanges, 0);
  // Without a command of its own, the confirmed pass of a peer's command counts as before.
  ASSERT_TRUE(ReceiveCommandMessage(world, PeerMessage(world, command_code::kBreakTreatySlot, 1, 50, 2, 5)));
  RunTick(106);
  EXPECT_EQ(region.outstandingChanges, 0);
}

}  // namespace command_post_test
