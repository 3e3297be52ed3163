// The command record as bytes, and what the intake of peers' messages and loaded commands refuses.
#include "regions/command_intake.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_world.h"
#include "regions/command_drain.h"
#include "support/byte_words.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/command_queue.h"

namespace command_intake_test {

// Builds the message that the tests below send whole or damaged. It belongs to region 2, so the
// top byte of its sequence is 2 as well, and the low 24 bits hold the counter, 7. The payload adds
// 12 bytes to the 64 of the record, 76 in all.
CGameCommand FullCommand() {
  CGameCommand command;
  command.rec.messageType = kGameCommandMessageType;
  command.rec.messageSize = kGameCommandRecordSize;
  command.rec.code = command_code::kExecuteDeal;
  command.rec.dueTick = 0x01020304;
  command.rec.region = 2;
  command.rec.sequence = 0x02000007;
  // Two packed 16-bit halves: column 0x0003 low, row 0xFFFE high. The row is signed, so it reads
  // back as -2.
  command.rec.arg0 = 0xFFFE0003;
  command.rec.arg1 = -5;
  // The bit pattern of a float close to pi, kept in an integer field; Arg2AsFloat must return the
  // same bits as a number.
  command.rec.arg2 = 0x40490FDB;
  command.rec.arg3 = 123456;
  command.rec.byte0 = 0xB0;
  command.rec.byte1 = 0xB1;
  command.rec.payloadSlot = 0xDEADBEEF;  // whatever memory holds, the bytes carry 0
  const std::string offer = "OFFER 1,2,3\n";
  command.SetPayload(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(offer.data()), offer.size()));
  return command;
}

TEST(CommandRecord, RoundTripsThroughItsMessageBytes) {
  const CGameCommand command = FullCommand();
  const std::vector<uint8_t> message = command.ToMessage();
  ASSERT_EQ(message.size(), 64u + command.payload.size());
  // The fixed offsets pin the layout itself. A round trip alone would still pass if writer and
  // reader moved a field together.
  EXPECT_EQ(WordAt(message, 0), 0x20001u);
  EXPECT_EQ(WordAt(message, 4), 64u);
  EXPECT_EQ(WordAt(message, 8), 180u);
  EXPECT_EQ(WordAt(message, 12), 0x01020304u);
  EXPECT_EQ(message[16], 2);
  EXPECT_EQ(WordAt(message, 20), 0x02000007u);
  EXPECT_EQ(message[24], 0x03);  // column
  EXPECT_EQ(message[26], 0xFE);  // row, low byte
  EXPECT_EQ(static_cast<int32_t>(WordAt(message, 28)), -5);
  EXPECT_EQ(message[40], 0xB0);
  EXPECT_EQ(message[41], 0xB1);
  EXPECT_EQ(WordAt(message, 56), command.payload.size());
  EXPECT_EQ(WordAt(message, 60), 0u);
  EXPECT_EQ(std::string(message.begin() + 64, message.end()), "OFFER 1,2,3\n");

  std::unique_ptr<CGameCommand> back = CGameCommand::FromMessage(message, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->payload, command.payload);
  EXPECT_EQ(back->rec.payloadSlot, 0u);
  // Compares bytes, not records: the two records differ in payloadSlot, 0xDEADBEEF against 0,
  // while their messages must be identical.
  EXPECT_EQ(back->ToMessage(), message);
  EXPECT_EQ(back->HexColumn(), 3);
  EXPECT_EQ(back->HexRow(), -2);
  EXPECT_FLOAT_EQ(back->Arg2AsFloat(), 3.14159274f);
}

TEST(CommandIntake, UntrustedMessagesAreDroppedWithoutTouchingTheRegion) {
  // One way to spoil a good message. Offset 0 with word 0 replaces nothing, so that the shortened
  // length alone is tested; offset 0 with another word overwrites the message type.
  struct Case {
    const char* name;
    size_t length;  // message bytes kept
    size_t offset;  // word to replace, or 0
    uint32_t word;
  };
  const std::vector<uint8_t> good = FullCommand().ToMessage();
  const Case cases[] = {
      {"shorter than 64 bytes", 63, 0, 0},
      {"another message type", good.size(), 0, 0x20002},
      {"another record size", good.size(), 4, 68},
      {"payload beyond the bytes present", good.size() - 1, 0, 0},
      {"payload size above the limit", good.size(), 56, kMaxCommandPayload + 1},
      {"region 0", good.size(), 16, 0},
      {"region above N", good.size(), 16, 4},
      {"sequence of another region", good.size(), 20, 0x03000007},
      {"sequence counter 0", good.size(), 20, 0x02000000},
      {"sequence counter past the last number", good.size(), 20, 0x02FFFFFF},
      {"sequence counter far ahead of the region's", good.size(), 20, 0x02000000 | (kSequenceJumpLimit + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case starts all counters at 0, so the jump limit is measured from 0 and
    // no case can affect the next.
    CWorld world;
    BuildCommandWorld(world, 3);
    std::vector<uint8_t> message(good.begin(), good.begin() + static_cast<ptrdiff_t>(c.length));
    // The region is a single byte, so it is written alone, leaving bytes 17 to 19 as they were.
    if (c.offset == 16)
      message[16] = static_cast<uint8_t>(c.word);
    else if (c.offset != 0 || c.word != 0)
      PutWord(message, c.offset, c.word);
    EXPECT_FALSE(ReceiveCommandMessage(world, message));
    EXPECT_EQ(world.commandQueue.Count(), 0);
    for (int region = 1; region <= 3; ++region) EXPECT_EQ(world.PlayerRegion(region)->commandSequence, 0u);
  }
  // The control: the same message undamaged is accepted and moves region 2's counter from 0 to 7,
  // so the refusals above come from the damage.
  CWorld world;
  BuildCommandWorld(world, 3);
  EXPECT_TRUE(ReceiveCommandMessage(world, good));
  EXPECT_EQ(world.PlayerRegion(2)->commandSequence, 7u);
}

TEST(CommandIntake, ALoadedCommandIsCheckedLikeAReceivedOne) {
  CWorld world;
  BuildCommandWorld(world, 3);
  auto loaded = std::make_unique<CGameCommand>(FullCommand());
  loaded->rec.region = 9;
  EXPECT_EQ(EnqueueReceivedCommand(world, std::move(loaded)), nullptr);
  auto mismatched = std::make_unique<CGameCommand>(FullCommand());
  // The payload holds 12 bytes. Size and content must agree exactly here, since a loaded command
  // arrives as an object and not as a run of bytes to measure.
  mismatched->rec.payloadSize = 3;  // says less than it holds
  EXPECT_EQ(EnqueueReceivedCommand(world, std::move(mismatched)), nullptr);
  EXPECT_NE(EnqueueReceivedCommand(world, std::make_unique<CGameCommand>(FullCommand())), nullptr);
  EXPECT_EQ(world.commandQueue.Count(), 1);
}

// A peer's numbers must never leave the local player unable to post: the numbers of the region
// played here are this machine's alone, and another region's may not leap ahead (see the table above).
TEST(CommandIntake, AReceivedNumberCannotUseUpTheLocalRegionsNumbers) {
  CWorld world;
  BuildCommandWorld(world, 3);
  std::vector<uint8_t> forLocal = FullCommand().ToMessage();
  // Region byte and top byte of the sequence both become 1; if they disagreed, the message would
  // be refused for that and the counter limits would go untested.
  forLocal[16] = 1;
  PutWord(forLocal, 20, 0x01000000 | kLastSequenceCounter);
  EXPECT_FALSE(ReceiveCommandMessage(world, forLocal));  // far ahead
  // A jump of exactly the limit is still allowed; the table above refuses one more.
  PutWord(forLocal, 20, 0x01000000 | kSequenceJumpLimit);
  EXPECT_TRUE(ReceiveCommandMessage(world, forLocal));
  // Accepting the command leaves the local counter at 0, where region 2's followed the received
  // number. The local post below therefore gets number 1.
  EXPECT_EQ(world.PlayerRegion(1)->commandSequence, 0u);
  EXPECT_TRUE(CGameCommand::Post(world, CGameCommand::InitLocal(world, command_code::kSetDefcon), true));
  EXPECT_EQ(world.PlayerRegion(1)->commandSequence, 1u);
}

// Run a tick late here, a peer's command would part the worlds in silence until the day's check.
TEST(CommandIntake, ACommandDueByADrainedTickIsRefusedAndReportedAsASyncFailure) {
  // The boundary is the last drained tick, not the clock: 100 is already late, while 101 equals
  // the clock and is still in time.
  const struct {
    uint32_t due;
    bool late;
  } cases[] = {{100, true}, {60, true}, {101, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.due);
    // Declared before the world, which keeps a pointer to it, so that it is destroyed after it.
    RecordingGameShellPort shell;
    CWorld world;
    BuildCommandWorld(world, 3, 100);
    world.SetPort(&shell);
    world.Net().multiplayer = true;
    // The drain must come before the clock moves. The other way round tick 101 would be drained
    // too, and the case due at 101 would no longer be in time.
    DrainCommandQueue(world);      // tick 100 has run its commands
    StoreCurrentTick(world, 101);  // and the clock stands at tick 101, not drained yet
    CGameCommand command = FullCommand();
    command.rec.dueTick = c.due;
    EXPECT_EQ(ReceiveCommandMessage(world, command.ToMessage()), !c.late);
    EXPECT_EQ(world.commandQueue.Count(), c.late ? 0 : 1);
    const std::vector<std::string> log = shell.CallsOf("WriteLogLine");
    const std::vector<std::string> chat = shell.CallsOf("SendChatLine");
    if (!c.late) {
      EXPECT_TRUE(log.empty());
      EXPECT_TRUE(chat.empty());
      continue;
    }
    // The player number is the command's region, and the last number is the drained tick 100, not
    // the clock's 101.
    EXPECT_EQ(log, std::vector<std::string>{"WriteLogLine(Sync Error - Late Command - From Player 2, Command " +
                                            std::to_string(command_code::kExecuteDeal) + ", Due Tick " +
                                            std::to_string(c.due) + ", Ran To 100\n)"});
    // Stops the test here if no line was sent, since the next check reads the first element.
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_NE(chat[0].find("Sync Error - Game Paused."), std::string::npos);
  }
}

}  // namespace command_intake_test
