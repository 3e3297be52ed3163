// Strangers and players out of their role, speaking the wire directly over ENet to a host and a
// client on 127.0.0.1: connections that never ask to join are dropped after the join time-out, so
// they cannot hold every connection the host has; and what a player sends in another's name (the
// host's records and commands, another slot's tick report, another region's sync table) is dropped,
// with a trace, by every machine, while the same messages in the sender's own name are taken.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "net/game_messages.h"
#include "net/host_records.h"
#include "net/lobby_slots.h"
#include "net/net_messages.h"
#include "net/session_peers.h"
#include "shell_support/hostile_peer.h"
#include "shell_support/loopback_peers.h"
#include "support/sample_world.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace hostile_peers_test {

using namespace std::chrono_literals;

constexpr SessionGuid kLoopbackApplication = {'l', 'o', 'o', 'p', 'b', 'a', 'c', 'k',
                                              ' ', 'p', 'e', 'e', 'r', 's', 0,   1};

struct Machine {
  Machine(const std::string& name, uint16_t port) : peer(name, port, world.get()) {
    BuildSampleWorld(*world);
    peer.stage.multiplayer = true;
  }
  ~Machine() { peer.stage.Close(); }

  NetSlot Slot(int i) {
    const std::lock_guard<std::mutex> hold(PeersOf(peer.stage)->slotLock);
    return world->netSlots[static_cast<size_t>(i)];
  }
  uint32_t ReportedTick(int slot) {
    return std::atomic_ref<uint32_t>(world->netSlots[static_cast<size_t>(slot)].lastReportedTick).load();
  }

  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  RecordingPeer peer;
};

TEST(HostilePeers, ConnectionsThatNeverAskToJoinAreDroppedAndPlayersJoinAgain) {
  const uint16_t port = FreeUdpPort();
  RecordingPeer host("Hostess", port);
  host.stage.timeouts.joinRequestMs = 400;
  ASSERT_EQ(host.stage.HostSession(), kResultOk);

  // Every connection the host can hold, none of which asks to join.
  HostilePeer squatter(64);
  ASSERT_GT(squatter.Connect(port, 64), 0u);
  testing::internal::CaptureStderr();
  const bool dropped = squatter.WaitUntilAllDropped(10s);
  const std::string traces = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(dropped) << squatter.OpenConnections() << " connections still held";
  EXPECT_NE(traces.find("asked to join in no 400 ms: dropped"), std::string::npos) << traces;

  RecordingPeer player("Player", port);
  EXPECT_EQ(player.JoinAt(port), kResultOk);
  EXPECT_TRUE(host.WaitFor([&] { return host.stage.playerCount == 2; }));
}

TEST(HostilePeers, AJoinedPlayerStaysConnectedPastTheJoinTimeOut) {
  const uint16_t port = FreeUdpPort();
  RecordingPeer host("Hostess", port);
  host.stage.timeouts.joinRequestMs = 200;
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  HostilePeer player;
  ASSERT_EQ(player.Connect(port, 1), 1u);
  ASSERT_NE(player.Join(kLoopbackApplication, "Slowcoach"), 0u);
  player.Service(800ms);
  EXPECT_EQ(player.OpenConnections(), 1u);
  EXPECT_EQ(host.stage.playerCount.load(), 2);
}

// A host (region 1), a client that joined in the ordinary way (slot 2, no region) and a player that
// speaks the wire itself (slot 3, region 2).
class PlayerOutOfRole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.peer.stage.HostSession(), kResultOk);
    ASSERT_EQ(client.peer.JoinAt(port), kResultOk);
    ASSERT_TRUE(client.peer.WaitFor([&] { return std::atomic_ref<int>(client.peer.stage.localSlot).load() == 2; }));
    ASSERT_EQ(rogue.Connect(port, 1), 1u);
    rogueId = rogue.Join(kLoopbackApplication, "Rogue");
    ASSERT_NE(rogueId, 0u);
    ASSERT_EQ(SetSlotCountry(host.peer.stage, 1, 1), kResultOk);
    ASSERT_EQ(SetSlotCountry(host.peer.stage, 3, 2), kResultOk);
    for (Machine* m : {&host, &client})
      ASSERT_TRUE(m->peer.WaitFor([&] { return m->Slot(3).playerId == rogueId && m->Slot(3).region == 2; }));
    for (Machine* m : {&host, &client}) {
      m->world->commandQueue.Clear();
      m->world->sysCommandQueue.Clear();
    }
  }

  // Sends a tick report in the rogue's own name last: once both machines took it, everything sent
  // before it has been taken in or dropped.
  void Settle(uint32_t marker) {
    rogue.Send(0, EncodeTickReport({3, marker}));
    for (Machine* m : {&host, &client}) {
      const bool arrived = m->peer.WaitFor([&] {
        rogue.Service(1ms);
        return m->ReportedTick(3) == marker;
      });
      ASSERT_TRUE(arrived) << m->peer.stage.playerName;
    }
  }

  std::vector<uint8_t> SyncTable(int region) {
    auto command = CGameCommand::Init(*host.world, command_code::kCompareSyncChecksums, region);
    command->rec.sequence =
        static_cast<uint32_t>(region) << 24 | (host.world->PlayerRegion(region)->commandSequence + 1);
    command->rec.arg1 = 1;
    command->payload = {1, 2, 3};
    return command->ToMessage();
  }

  std::vector<uint8_t> System(uint32_t code, uint8_t senderRegion) {
    SysCommand record(*host.world, code);
    record.rec.senderRegion = senderRegion;
    return record.ToMessage();
  }

  const uint16_t port = FreeUdpPort();
  Machine host{"Hostess", port};
  Machine client{"Client", port};
  HostilePeer rogue;
  uint32_t rogueId = 0;
};

TEST_F(PlayerOutOfRole, WhatItSendsInAnothersNameIsDroppedEverywhereWithATrace) {
  const uint32_t window = host.world->sessionSettings.tickWindow;
  SessionSettingsRecord settings = host.world->sessionSettings;
  settings.tickWindow = window + 7;
  MapInfoBlock info;
  std::strcpy(info.mapName, "Forged");
  const uint8_t image[] = {1, 2, 3, 4};
  const struct {
    const char* what;
    std::vector<uint8_t> message;
  } forged[] = {
      {"session settings", EncodeSessionSettings(settings)},
      {"map information", EncodeMapInfo(info)},
      {"saved game", EncodeSavedGame("Forged", image)},
      {"another slot's tick report", EncodeTickReport({2, 999})},
      {"another region's sync table", SyncTable(1)},
      {"the start from the settings", System(sys_command_code::kStartFromSettings, 2)},
      {"the game's begin", System(sys_command_code::kBeginGame, 2)},
      {"another region's tick", System(sys_command_code::kReportTick, 1)},
      {"another region's settings", System(sys_command_code::kPlayerSettings, 1)},
  };
  testing::internal::CaptureStderr();
  for (const auto& f : forged) rogue.Send(0, f.message);
  Settle(500);
  const std::string traces = testing::internal::GetCapturedStderr();

  for (Machine* m : {&host, &client}) {
    SCOPED_TRACE(m->peer.stage.playerName);
    EXPECT_EQ(m->world->sessionSettings.tickWindow, window);
    EXPECT_NE(m->world->mapInfo.MapName(), "Forged");
    EXPECT_EQ(m->world->sessionSavedGame.Find("Forged"), nullptr);
    EXPECT_NE(m->ReportedTick(2), 999u);
    EXPECT_EQ(m->world->commandQueue.Count(), 0);
    EXPECT_EQ(m->world->sysCommandQueue.Count(), 0);
  }
  size_t dropped = 0;
  for (size_t at = traces.find("dropped"); at != std::string::npos; at = traces.find("dropped", at + 1)) ++dropped;
  EXPECT_EQ(dropped, 2 * std::size(forged)) << traces;
}

TEST_F(PlayerOutOfRole, TheSameInItsOwnNameIsTaken) {
  rogue.Send(0, SyncTable(2));
  rogue.Send(0, System(sys_command_code::kReportTick, 2));
  Settle(600);
  for (Machine* m : {&host, &client}) {
    SCOPED_TRACE(m->peer.stage.playerName);
    EXPECT_EQ(m->world->commandQueue.Count(), 1);
    EXPECT_EQ(m->world->sysCommandQueue.Count(), 1);
  }
}

// The host's own records reach a client, and a client's lobby stays open to later players.
TEST_F(PlayerOutOfRole, TheHostsRecordsStillReachTheClients) {
  MapInfoBlock info;
  std::strcpy(info.mapName, "Marrowsea");
  ASSERT_EQ(SendGameMessage(host.peer.stage, EncodeMapInfo(info), 0, false), kResultOk);
  ASSERT_EQ(
      SendGameMessage(host.peer.stage, SysCommand(*host.world, sys_command_code::kBeginGame).ToMessage(), 0, false),
      kResultOk);
  EXPECT_TRUE(client.peer.WaitFor([&] { return client.world->sysCommandQueue.Count() == 1; }));
  TakeHostRecords(client.peer.stage, *client.world);  // as the client's window thread does before the start runs
  EXPECT_EQ(client.world->mapInfo.MapName(), "Marrowsea");
  Machine late("Late", port);
  EXPECT_EQ(late.peer.JoinAt(port), kResultOk);
}

// The stranger of tests/xinput/multiplayer_strangers.sh: it joins the program hosting at the port
// its environment names and sends what only a host may send, the game's begin and a game's map
// information, then leaves. It runs only in the process that script starts.
TEST(StrangerInTheLobby, JoinsTheProgramsLobbyAndSendsTheHostsCommands) {
  const char* port = std::getenv("VT_HOSTILE_PORT");
  if (port == nullptr) GTEST_SKIP() << "runs only for the script that starts a program to meet it";
  HostilePeer rogue;
  ASSERT_EQ(rogue.Connect(static_cast<uint16_t>(std::atoi(port)), 1), 1u);
  ASSERT_NE(rogue.Join(kApplicationGuid, "Rogue"), 0u);
  CWorld world;
  rogue.Send(0, SysCommand(world, sys_command_code::kBeginGame).ToMessage());
  MapInfoBlock info;
  std::strcpy(info.mapName, "Marrowsea");
  rogue.Send(0, EncodeMapInfo(info));
  rogue.Service(1s);
  EXPECT_EQ(rogue.OpenConnections(), 1u) << "the host keeps a player whose messages it drops";
}

// Services the peer until the file appears (the script's signal) or `limit` passes; true when it did.
bool ServiceUntilFile(HostilePeer& peer, const std::filesystem::path& file, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > end) return false;
    peer.Service(100ms);
  }
  return true;
}

// The late player of tests/xinput/multiplayer_strangers.sh ("late-command"): it joins the program
// hosting at the port its environment names (VT_HOSTILE_PORT) as the lobby's first joiner (slot
// 2), says it is ready (until the game runs) once the script, through the folder
// VT_HOSTILE_SIGNALS, says the host gave it a nation, and once the game runs reports itself far
// ahead (so the host never waits for it) and, when the host's own reports say its clock passed
// tick 10, sends one command due at tick 1. The host refuses it as a sync error and tells every
// player so on the chat line.
TEST(LatePlayerInTheGame, SendsACommandWhoseTickHasPassed) {
  const char* port = std::getenv("VT_HOSTILE_PORT");
  const char* signals = std::getenv("VT_HOSTILE_SIGNALS");
  if (port == nullptr || signals == nullptr)
    GTEST_SKIP() << "runs only for the script that starts a program to meet it";
  const std::filesystem::path folder = signals;
  constexpr int kSlot = 2;
  HostilePeer rogue;
  ASSERT_EQ(rogue.Connect(static_cast<uint16_t>(std::atoi(port)), 1), 1u);
  ASSERT_NE(rogue.Join(kApplicationGuid, "Rogue"), 0u);
  ASSERT_TRUE(ServiceUntilFile(rogue, folder / "nation-given", 120s));
  // Ready again every two seconds until the game runs: the script signals once its clicks are
  // given, and a slow host (a sanitizer build on a busy machine) may give the nation after the first
  // Ready came, which clears the seat's ready flag.
  bool runs = false;
  for (int i = 0; i < 60 && !runs; ++i) {
    rogue.Send(0, EncodeSlotMessage(net_message::kReady, kSlot));
    runs = ServiceUntilFile(rogue, folder / "game-runs", 2s);
  }
  ASSERT_TRUE(runs) << "the game never began";
  rogue.Send(0, EncodeTickReport({kSlot, 1u << 30}));
  const auto hostRanTo = [&](uint32_t tick) {
    for (const std::vector<uint8_t>& message : rogue.received())
      if (const std::optional<TickReport> report = DecodeTickReport(message))
        if (report->senderSlot == 1 && report->tick >= tick) return true;
    return false;
  };
  for (int i = 0; i < 1200 && !hostRanTo(10); ++i) rogue.Service(100ms);
  ASSERT_TRUE(hostRanTo(10)) << "the host's clock never ran";

  CWorld world;
  BuildSampleWorld(world);
  auto command = CGameCommand::Init(world, command_code::kSetGameSpeed, kSlot);
  command->rec.sequence = static_cast<uint32_t>(kSlot) << 24 | 1;
  command->rec.dueTick = 1;
  rogue.Send(0, command->ToMessage());
  const auto told = [&] {
    for (const std::vector<uint8_t>& message : rogue.received())
      if (const std::optional<ChatPacket> chat = DecodeChatPacket(message))
        if (std::string_view(chat->text) == "Sync Error - Game Paused.") return true;
    return false;
  };
  for (int i = 0; i < 100 && !told(); ++i) rogue.Service(100ms);
  EXPECT_TRUE(told()) << "no player heard of the late command";
}

}  // namespace hostile_peers_test
