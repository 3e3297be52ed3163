// The wire forms of every message: each record's round trip and its bytes at the offsets the layout
// gives, and the intake's rules by id: the exact size, one byte more or less, and a wrong sender (a
// player the session does not know, or one whose role does not allow the message), each taken or
// dropped, through a host and two clients joined by the in-process loopback.
#include "net/net_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "loopback_session.h"
#include "net/chat_msg.h"
#include "net/game_messages.h"
#include "net/host_records.h"
#include "support/sample_world.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/sys_command.h"

namespace net_messages_test {

namespace id = net_message;

template <typename Record>
std::vector<uint8_t> BytesOf(const Record& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

// A record whose every byte differs from its neighbours, so a field read from the wrong offset shows.
template <typename Record>
Record Patterned(uint8_t seed) {
  Record record;
  std::vector<uint8_t> bytes(sizeof record);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

TEST(NetMessages, EveryRecordRoundTripsAndLiesAtItsOffsets) {
  // The session settings and the map information travel whole: their bytes are the record's.
  const auto settings = Patterned<SessionSettingsRecord>(3);
  EXPECT_EQ(EncodeSessionSettings(settings), BytesOf(settings));
  EXPECT_EQ(BytesOf(*DecodeSessionSettings(EncodeSessionSettings(settings))), BytesOf(settings));
  const auto info = Patterned<MapInfoBlock>(5);
  EXPECT_EQ(EncodeMapInfo(info), BytesOf(info));
  EXPECT_EQ(BytesOf(*DecodeMapInfo(EncodeMapInfo(info))), BytesOf(info));

  NetSlotTable table;
  for (int i = 0; i < kNetSlotCount; ++i) table[static_cast<size_t>(i)] = Patterned<NetSlot>(static_cast<uint8_t>(i));
  const std::vector<uint8_t> tableBytes = EncodeSlotTable(table);
  ASSERT_EQ(tableBytes.size(), 1036u);
  EXPECT_EQ(std::vector<uint8_t>(tableBytes.begin() + 12, tableBytes.begin() + 44), BytesOf(table[0]));
  EXPECT_EQ(std::memcmp(DecodeSlotTable(tableBytes)->data(), table.data(), sizeof table), 0);

  const std::vector<uint8_t> slotBytes = EncodeSlotMessage(id::kReady, 31);
  EXPECT_EQ(slotBytes, (std::vector<uint8_t>{0x04, 0x20, 0x01, 0, 12, 0, 0, 0, 31, 0, 0, 0}));
  EXPECT_EQ(DecodeSlotMessage(slotBytes), 31);

  const std::vector<uint8_t> tick = EncodeTickReport({7, 0x01020304});
  EXPECT_EQ(tick, (std::vector<uint8_t>{0x05, 0, 0x02, 0, 16, 0, 0, 0, 7, 0, 0, 0, 4, 3, 2, 1}));
  EXPECT_EQ(DecodeTickReport(tick)->tick, 0x01020304u);

  const std::vector<uint8_t> chat = EncodeChatPacket(MakeChatPacket(3, 0x0C, std::string(200, 'x')));
  ASSERT_EQ(chat.size(), 128u);
  EXPECT_EQ(chat[8], 3);
  EXPECT_EQ(chat[12], 0x0C);
  EXPECT_EQ(chat[16 + 110], 'x');
  EXPECT_EQ(chat[127], 0);  // 111 characters travel
  EXPECT_EQ(std::string(DecodeChatPacket(chat)->text), std::string(111, 'x'));

  EXPECT_EQ(EncodeHeaderOnly(id::kStart), (std::vector<uint8_t>{0x06, 0x20, 0x01, 0, 8, 0, 0, 0}));
}

// The saved game a session resumes: its record (the name at 8, the file's length at 108), then the
// file; decoded only with exactly that many bytes after the record.
TEST(NetMessages, TheSavedGameTravelsWithItsNameAndExactlyItsLength) {
  const uint8_t file[] = {9, 8, 7, 6, 5};
  const std::vector<uint8_t> message = EncodeSavedGame("MPSAVE-Marrowsea-7", file);
  ASSERT_EQ(message.size(), 112u + sizeof file);
  EXPECT_EQ(std::vector<uint8_t>(message.begin(), message.begin() + 8),
            (std::vector<uint8_t>{0x07, 0, 0x02, 0, 112, 0, 0, 0}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(message.data()) + 8), "MPSAVE-Marrowsea-7");
  EXPECT_EQ(message[108], sizeof file);
  EXPECT_EQ(message[112], 9);
  const std::optional<SavedGameMessage> decoded = DecodeSavedGame(message);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->name, "MPSAVE-Marrowsea-7");
  EXPECT_EQ(std::vector<uint8_t>(decoded->bytes.begin(), decoded->bytes.end()), std::vector<uint8_t>(file, file + 5));

  std::vector<uint8_t> longer = message;
  longer.push_back(0);
  std::vector<uint8_t> sized = message;
  sized[4] = 113;
  std::vector<uint8_t> huge = EncodeSavedGame("x", {});
  huge[108 + 3] = 0x7F;
  for (const auto& bad : {longer, std::vector<uint8_t>(message.begin(), message.end() - 1), sized, huge})
    EXPECT_FALSE(DecodeSavedGame(bad)) << bad.size();
}

TEST(NetMessages, SlotsOutsideTheTableAreRefused) {
  for (const int32_t slot : {-1, 32, 0x7FFFFFFF}) {
    EXPECT_FALSE(DecodeSlotMessage(EncodeSlotMessage(id::kReady, slot))) << slot;
    EXPECT_FALSE(DecodeTickReport(EncodeTickReport({slot, 5}))) << slot;
    EXPECT_FALSE(DecodeChatPacket(EncodeChatPacket(MakeChatPacket(slot, 1, "hi")))) << slot;
  }
  std::vector<uint8_t> unterminated = EncodeChatPacket(MakeChatPacket(1, 1, "hi"));
  std::fill(unterminated.begin() + 16, unterminated.end(), 'y');
  EXPECT_EQ(std::string(DecodeChatPacket(unterminated)->text).size(), 111u);
}

TEST(NetMessages, SendingChecksTheSessionTheRecordAndTheCombinedSize) {
  LoopbackSession session(2);
  CNetStage& stage = session[0].stage;
  const std::vector<uint8_t> start = EncodeHeaderOnly(id::kStart);
  const auto unconnected = std::move(stage.connectedSession);
  stage.connectedSession = nullptr;
  EXPECT_EQ(SendGameMessage(stage, start, 0, false), kResultFail);
  stage.connectedSession = unconnected;
  session.Host();
  ASSERT_TRUE(session.Join(1));
  session.Pump();
  // A size field beyond the record, or a record shorter than a header: nothing is sent.
  std::vector<uint8_t> lying = start;
  lying[4] = 9;
  EXPECT_EQ(SendGameMessage(stage, lying, 0, false), kResultBadArgument);
  EXPECT_EQ(SendGameMessage(stage, std::span(start).first(7), 0, false), kResultBadArgument);
  EXPECT_EQ(session.InFlight(), 0u);
  // The record is cut at its size field and the payload follows it.
  std::vector<uint8_t> longer = start;
  longer.push_back(0xEE);
  const uint8_t payload[] = {1, 2, 3};
  EXPECT_EQ(SendGameMessage(stage, longer, 0, false, payload), kResultOk);
  EXPECT_EQ(session.InFlight(), 1u);

  EXPECT_EQ(CombinedMessageSize(64, 10), 74u);
  EXPECT_EQ(CombinedMessageSize(0xFFFFFFFF, 0), 0xFFFFFFFFu);
  EXPECT_FALSE(CombinedMessageSize(0xFFFFFFC0, 0x40));
  EXPECT_FALSE(CombinedMessageSize(64, uint64_t{1} << 32));
}

// One row of the intake table: a message from a sender to a receiver, and whether it was taken.
struct IntakeCase {
  const char* name;
  int receiver;                                                   // machine
  std::function<std::vector<uint8_t>(LoopbackSession&)> message;  // of its exact size
  std::function<bool(LoopbackSession&)> taken;
  bool longerTaken;   // one byte more
  bool shorterTaken;  // one byte less
  int rightSender;    // machine
  int wrongSender;    // machine, or -1 for a player the session does not know
  bool wrongTaken;
};

// A command the host posts for its region (1), as it travels.
std::vector<uint8_t> HostCommand(LoopbackSession& s) {
  CWorld& world = *s[0].world;
  auto command = CGameCommand::Init(world, command_code::kInterfaceNoEffect, 1);
  command->rec.sequence =
      1u << 24 | (world.PlayerRegion(1)->commandSequence + 1 + static_cast<uint32_t>(s[1].world->commandQueue.Count()));
  return command->ToMessage();
}

std::vector<uint8_t> WithLength(std::vector<uint8_t> bytes, size_t length) {
  bytes.resize(length, 0);
  return bytes;
}

TEST(NetMessages, TheIntakeTakesExactlyWhatTheRulesAllow) {
  const std::vector<IntakeCase> cases = {
      {"slot assignment", 1, [](auto&) { return EncodeSlotMessage(id::kSlotAssignment, 7); },
       [](LoopbackSession& s) { return s[1].stage.localSlot == 7; }, false, false, 0, 2, false},
      {"slot table", 1,
       [](LoopbackSession& s) {
         NetSlotTable table{};
         std::memcpy(table.data(), s[0].world->netSlots.data(), sizeof table);
         std::strcpy(table[9].name, "Zed");
         return EncodeSlotTable(table);
       },
       [](LoopbackSession& s) { return std::string(s[1].world->netSlots[9].name) == "Zed"; }, false, false, 0, 2,
       false},
      {"ready", 0, [](auto&) { return EncodeSlotMessage(id::kReady, 2); },
       [](LoopbackSession& s) { return s[0].world->netSlots[2].ready == 1; }, false, false, 1, 2, true},
      {"not ready", 0,
       [](LoopbackSession& s) {
         s[0].world->netSlots[2].ready = 1;
         return EncodeSlotMessage(id::kNotReady, 2);
       },
       [](LoopbackSession& s) { return s[0].world->netSlots[2].ready == 0; }, false, false, 1, 2, true},
      {"chat", 1, [](auto&) { return EncodeChatPacket(MakeChatPacket(1, 0xFFFFFFFF, "hello")); },
       [](LoopbackSession& s) { return s[1].peers->chat.Lines().size() == 1; }, false, false, 0, 2, false},
      {"game command", 1, HostCommand, [](LoopbackSession& s) { return s[1].world->commandQueue.Count() == 1; }, true,
       false, 0, -1, false},
      {"system command", 1,
       [](LoopbackSession& s) { return SysCommand(*s[0].world, sys_command_code::kReportTick).ToMessage(); },
       [](LoopbackSession& s) { return s[1].world->sysCommandQueue.Count() == 1; }, true, false, 0, -1, false},
      {"session settings", 1,
       [](LoopbackSession& s) {
         SessionSettingsRecord settings = s[0].world->sessionSettings;
         settings.tickWindow = 33;
         return EncodeSessionSettings(settings);
       },
       [](LoopbackSession& s) { return s[1].world->sessionSettings.tickWindow == 33; }, false, false, 0, 2, false},
      {"state request", 0, [](auto&) { return EncodeHeaderOnly(id::kStateRequest); },
       [](LoopbackSession& s) {
         // The host's window thread hears the request and answers the joiner.
         for (const auto& [code, joiner] : s[0].notices)
           if (code == net_notice::kStateRequest) SendGameChoice(s[0].stage, *s[0].world, joiner);
         s.Pump();
         TakeHostRecords(s[1].stage, *s[1].world);
         return (s[1].world->mapInfo.flags & map_info_flags::kHostStarted) != 0;
       },
       true, false, 1, -1, false},
      {"tick report", 1,
       [](auto&) {
         return EncodeTickReport({1, 1234});  // the host's own slot
       },
       [](LoopbackSession& s) { return s[1].world->netSlots[1].lastReportedTick == 1234; }, true, false, 0, 2, false},
      {"map information", 1,
       [](auto&) {
         MapInfoBlock info;
         std::strcpy(info.mapName, "Marrowsea");
         return EncodeMapInfo(info);
       },
       [](LoopbackSession& s) { return s[1].world->mapInfo.MapName() == "Marrowsea"; }, false, false, 0, 2, false},
  };
  for (const IntakeCase& c : cases) {
    for (const int variant : {0, 1, 2, 3}) {  // exact, one more, one less, wrong sender
      SCOPED_TRACE(std::string(c.name) + " variant " + std::to_string(variant));
      LoopbackSession s(3, BuildSampleWorld);
      s.Host();
      ASSERT_TRUE(s.Join(1));
      ASSERT_TRUE(s.Join(2));
      s.Pump();
      s[1].world->gameState.localSlot = 2;
      s[1].world->commandQueue.Clear();
      s[0].world->mapInfo.mapName[0] = 0;
      std::vector<uint8_t> message = c.message(s);
      const size_t exact = message.size();
      if (variant == 1) message = WithLength(message, exact + 1);
      if (variant == 2) message = WithLength(message, exact - 1);
      const int senderMachine = variant == 3 ? c.wrongSender : c.rightSender;
      const uint32_t sender = senderMachine < 0 ? 0x999 : s[senderMachine].playerId;
      ReceiveNetMessage(s[c.receiver].stage, sender, message);
      TakeHostRecords(s[c.receiver].stage, *s[c.receiver].world);  // as the receiver's window thread does
      const bool expected = variant == 0   ? true
                            : variant == 1 ? c.longerTaken
                            : variant == 2 ? c.shorterTaken
                                           : c.wrongTaken;
      EXPECT_EQ(c.taken(s), expected);
    }
  }
}

TEST(NetMessages, HostOnlyAndClientOnlyMessagesAnswerAsTheirReceiversRole) {
  LoopbackSession s(2, BuildSampleWorld);
  s.Host();
  ASSERT_TRUE(s.Join(1));
  s.Pump();
  s[0].world->mapInfo.mapName[0] = 0;
  CNetStage& host = s[0].stage;
  CNetStage& client = s[1].stage;
  const uint32_t hostId = s[0].playerId;
  const uint32_t clientId = s[1].playerId;
  EXPECT_EQ(ReceiveNetMessage(host, hostId, EncodeSlotMessage(id::kSlotAssignment, 3)), kResultFail);
  EXPECT_EQ(ReceiveNetMessage(client, hostId, EncodeSlotMessage(id::kReady, 2)), kResultFail);
  EXPECT_EQ(ReceiveNetMessage(host, hostId, EncodeHeaderOnly(id::kStart)), kResultFail);
  EXPECT_EQ(ReceiveNetMessage(client, hostId, EncodeHeaderOnly(id::kStart)), kResultOk);
  EXPECT_EQ(ReceiveNetMessage(host, 0x999, EncodeHeaderOnly(id::kStart)), kResultFail);  // no such player
  for (const uint32_t unused : {id::kUnused3, id::kUnused7, 0x12009u, 0x20008u})
    EXPECT_EQ(ReceiveNetMessage(host, clientId, EncodeSlotMessage(unused, 2)), kResultOk) << unused;
  EXPECT_EQ(s.InFlight(), 0u);
  // A state request reaching a client is ignored; fewer than 8 bytes are ignored anywhere.
  const auto asked = [&](int machine) {
    return std::ranges::count(s[machine].notices, std::pair{net_notice::kStateRequest, clientId});
  };
  EXPECT_EQ(ReceiveNetMessage(client, hostId, EncodeHeaderOnly(id::kStateRequest)), kResultOk);
  EXPECT_EQ(asked(1), 0);
  EXPECT_EQ(ReceiveNetMessage(host, 0x999, std::vector<uint8_t>(7, 1)), kResultOk);
  // The host's intake hands the request to its window thread, which answers with the map information
  // and the settings, without a start while no map is chosen.
  EXPECT_EQ(ReceiveNetMessage(host, clientId, EncodeHeaderOnly(id::kStateRequest)), kResultOk);
  EXPECT_EQ(s.InFlight(), 0u);
  EXPECT_EQ(asked(0), 1);
  SendGameChoice(host, *s[0].world, clientId);
  EXPECT_EQ(s.InFlight(), 2u);
  std::strcpy(s[0].world->mapInfo.mapName, "Marrowsea");
  s.Pump();
  SendGameChoice(host, *s[0].world, clientId);
  EXPECT_EQ(s.InFlight(), 3u);
  s.Pump();
  EXPECT_EQ(s[1].world->sysCommandQueue.Count(), 1);  // the start from the host's settings
}

// The game a host picks in its lobby reaches every client whole: its name and rules, then the
// command that makes the client load it (the command alone left the clients without a name).
TEST(NetMessages, TheHostsGameChoiceReachesEveryClientBeforeItsStart) {
  LoopbackSession s(3, BuildSampleWorld);
  s.Host();
  ASSERT_TRUE(s.Join(1));
  ASSERT_TRUE(s.Join(2));
  s.Pump();
  for (int i = 1; i < 3; ++i) {
    s[i].world->mapInfo = MapInfoBlock{};
    s[i].world->sysCommandQueue.Clear();
  }
  std::strcpy(s[0].world->mapInfo.mapName, "Marrowsea");
  s[0].world->sessionSettings.gameLength = 77;
  SendGameChoice(s[0].stage, *s[0].world, 0);
  EXPECT_EQ(s.InFlight(), 6u);
  s.Pump();
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    TakeHostRecords(s[i].stage, *s[i].world);  // as the client's window thread does before the start runs
    EXPECT_EQ(s[i].world->mapInfo.MapName(), "Marrowsea");
    EXPECT_EQ(s[i].world->sessionSettings.gameLength, 77);
    ASSERT_EQ(s[i].world->sysCommandQueue.Count(), 1);
  }
}

}  // namespace net_messages_test
