// The system command record as bytes, what the intake of peers' messages refuses, and where posting
// sends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/sys_commands.h"
#include "regions/sys_command_intake.h"
#include "support/byte_words.h"
#include "sys_command_fixture.h"
#include "world/sys_command_queue.h"

namespace sys_command_message_test {

using SysCommandMessage = SysCommandTest;

// The sender's region is not passed in: it is looked up through the local slot. Slot 5 has region
// 2, and that 2 is expected at byte 16 of the message.
TEST_F(SysCommandMessage, ABuiltRecordCarriesTheTickAndTheLocalSlotsRegionAndRoundTrips) {
  StoreCurrentTick(world, 0x01020304);
  NetStage().localSlot = 5;
  world.netSlots[5].region = 2;
  std::unique_ptr<SysCommand> record = Record(sys_command_code::kPlayerSettings, Words(0xA1A2A3A4, 7), 0xCAFE);
  record->rec.hostOnly = 1;
  const std::vector<uint8_t> message = record->ToMessage();

  // 64 bytes of header and two payload words of 4 bytes each.
  ASSERT_EQ(message.size(), 72u);
  EXPECT_EQ(WordAt(message, 0), 0x20002u);
  EXPECT_EQ(WordAt(message, 4), 64u);
  EXPECT_EQ(WordAt(message, 8), 108u);
  EXPECT_EQ(WordAt(message, 12), 0x01020304u);
  EXPECT_EQ(message[16], 2);
  EXPECT_EQ(message[17], 1);
  for (size_t offset = 18; offset < 52; ++offset) EXPECT_EQ(message[offset], 0) << offset;
  EXPECT_EQ(WordAt(message, 52), 0xCAFEu);
  EXPECT_EQ(WordAt(message, 56), 8u);
  EXPECT_EQ(WordAt(message, 60), 0u);
  EXPECT_EQ(WordAt(message, 64), 0xA1A2A3A4u);

  // Reading the message and writing it again must give the same bytes, which also covers the
  // second payload word that is not checked above.
  std::unique_ptr<SysCommand> back = SysCommand::FromMessage(message, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->payload, record->payload);
  EXPECT_EQ(back->ToMessage(), message);
}

TEST_F(SysCommandMessage, MalformedMessagesFromPeersAreDroppedAndNothingIsQueued) {
  struct Case {
    const char* name;
    size_t length;  // message bytes kept
    size_t offset;  // word to replace, or 0
    uint32_t word;
  };
  const std::vector<uint8_t> good = Record(sys_command_code::kPlayerSettings, Words(1, 2))->ToMessage();
  // Each row spoils one thing in a valid 72-byte message, by cutting it short or replacing one
  // word. The length 0xFFFFFFC0 is chosen for its sum: with the 64 header bytes it is exactly
  // 2^32, which wraps to 0 in 32 bits, so a check done by plain 32-bit addition would let it
  // through.
  const Case cases[] = {
      {"empty", 0, 0, 0},
      {"shorter than 64 bytes", 63, 0, 0},
      {"a game command", good.size(), 0, 0x20001},
      {"another header size", good.size(), 4, 60},
      {"payload beyond the bytes present", good.size() - 1, 0, 0},
      {"payload length near 4 GB", good.size(), 56, 0xFFFFFFC0},
      {"payload length above the limit", good.size(), 56, kMaxSysCommandPayload + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> message(good.begin(), good.begin() + static_cast<ptrdiff_t>(c.length));
    // The word at offset 0 is itself replaced in one row, so a row changes nothing only when
    // offset and word are both 0.
    if (c.offset != 0 || c.word != 0) PutWord(message, c.offset, c.word);
    EXPECT_FALSE(ReceiveSysCommandMessage(world, message));
    EXPECT_EQ(world.sysCommandQueue.Count(), 0);
    EXPECT_EQ(TakeAnnouncements(), 0);
  }
}

TEST_F(SysCommandMessage, AReceivedCommandIsQueuedWithItsOwnPayloadAndNotSentAgain) {
  // In a multiplayer session a command posted for sending would reach the port, so the empty list
  // of sent messages means something here.
  ScopedSession multiplayer(NetStage(), true, true);
  std::vector<uint8_t> message = Record(sys_command_code::kPlayerSettings, Words(0x11, 0x22))->ToMessage();
  message[16] = 3;  // the peer's region
  ASSERT_TRUE(ReceiveSysCommandMessage(world, message));
  std::fill(message.begin(), message.end(), 0xEE);  // the network layer reuses its buffer

  EXPECT_TRUE(shell.Sent().empty());
  EXPECT_EQ(TakeAnnouncements(), 1);
  // The queue is run only after the buffer was overwritten, so the right settings can come only
  // from a payload copied on receipt. They land under region 3, taken from the message.
  DrainSysCommands(world, services);
  EXPECT_EQ(world.playerSettings[3], (PlayerSettingWords{0x11, 0x22}));
}

TEST_F(SysCommandMessage, PostingSendsOnlyInASessionAndOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool multiplayer;
    bool send;
    bool hostOnly;
    std::vector<uint32_t> targets;  // of the messages sent
  };
  const Case cases[] = {
      {"single player, send asked", false, true, false, {}},
      {"session, send not asked", true, false, false, {}},
      {"session, to everybody", true, true, false, {0}},
      {"session, to the host only", true, true, true, {0x4711}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedSession scoped(NetStage(), c.multiplayer, false);
    NetStage().hostPlayerId = 0x4711;
    shell.Clear();
    std::unique_ptr<SysCommand> record = Record(sys_command_code::kReportTick, {}, 42);
    record->rec.hostOnly = c.hostOnly;
    // The bytes are taken before the post, because the record is moved away in the next line.
    const std::vector<uint8_t> expected = record->ToMessage();
    ASSERT_TRUE(SysCommand::Post(world, std::move(record), c.send));

    const std::vector<RecordingGameShellPort::SentMessage> sent = shell.Sent();
    ASSERT_EQ(sent.size(), c.targets.size());
    // Target 0 addresses everybody, and a host-only command goes to the host's player id instead.
    // The bytes sent are the same in both cases.
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].targetPlayer, c.targets[i]);
      EXPECT_EQ(sent[i].message, expected);
    }
    // Whatever was sent, the command runs here too.
    EXPECT_EQ(world.sysCommandQueue.Count(), 1);
    EXPECT_EQ(TakeAnnouncements(), 1);
    // Empties the queue so that the next case counts from 0. The announcement was already taken
    // out of the pump by the check above.
    world.sysCommandQueue.Clear();
  }
}

}  // namespace sys_command_message_test
