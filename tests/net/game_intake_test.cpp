// Game messages between machines over the in-process loopback: the pacing test over the reported
// ticks, the game speed and the multiplayer save as both peers apply them, and a peer that vanishes
// in the middle of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "loopback_session.h"
#include "net/net_messages.h"
#include "net/tick_reports.h"
#include "regions/command_drain.h"
#include "regions/multiplayer_save.h"
#include "support/hang_watch.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"

namespace game_intake_test {

TEST(Pacing, ThePeersMayFallBehindByTheWindowLessTwoTicks) {
  CNetStage stage;
  NetSlotTable slots{};
  stage.slots = slots.data();
  slots[1].state = net_slot_state::kInUse;
  slots[6].state = net_slot_state::kClosed;  // no player: never waited for
  slots[6].lastReportedTick = 0;
  struct Case {
    uint32_t tick, window, reported;
    bool runs;
  };
  const Case cases[] = {
      {100, 10, 92, true}, {100, 10, 91, false}, {5, 10, 0, true},  {8, 10, 0, true},
      {9, 10, 0, false},   {100, 1, 0, true},    {100, 0, 0, true}, {0xFFFFFFFF, 10, 0xFFFFFFF7, true},
  };
  for (const Case& c : cases) {
    slots[1].lastReportedTick = c.reported;
    stage.multiplayer = true;
    EXPECT_EQ(ArePeersWithinLag(stage, c.tick, c.window), c.runs) << c.tick << " " << c.window << " " << c.reported;
    stage.multiplayer = false;
    EXPECT_TRUE(ArePeersWithinLag(stage, c.tick, c.window));
  }
}

// A host and clients of the sample world in a game: the host plays region 1, client n region n + 1.
class InGame : public ::testing::Test {
 protected:
  explicit InGame(int machines = 2) : s(machines, BuildSampleWorld) {
    s.Host();
    for (int m = 1; m < machines; ++m) EXPECT_TRUE(s.Join(m));
    s.Pump();
    for (int m = 0; m < machines; ++m) {
      CWorld& world = *s[m].world;
      world.gameState.localSlot = m + 1;
      world.localRegion = world.PlayerRegion(m + 1);
      world.commandQueue.Clear();
      world.gameState.tickWindow = 10;
      world.gameState.gameSpeed = 3;
      s[m].port.inGame = true;
      s[m].port.saveFolder = (saves.path() / ("machine" + std::to_string(m))).string() + "/";
    }
  }

  // The command a machine's player posts now.
  bool Post(int machine, uint32_t code, int32_t argument = 0) {
    auto command = CGameCommand::InitLocal(*s[machine].world, code);
    command->rec.arg1 = argument;
    return CGameCommand::Post(*s[machine].world, std::move(command), true);
  }
  int32_t Speed(int machine) { return std::atomic_ref<int32_t>(s[machine].world->gameState.gameSpeed).load(); }
  // Every machine's clock at `tick`, with what is due run.
  void RunTo(uint32_t tick) {
    for (int m = 0; m < s.size(); ++m) {
      StoreCurrentTick(*s[m].world, tick);
      DrainCommandQueue(*s[m].world);
    }
  }

  TempFolder saves;
  LoopbackSession s;
};

TEST_F(InGame, ASpeedUpAndAPauseActAtTheirDueTicksOnBothPeers) {
  const uint32_t window = s[0].world->gameState.tickWindow;
  const int32_t before = Speed(0);
  ASSERT_NE(before, 5);
  const uint32_t raiseDue = LoadCurrentTick(*s[0].world) + window;
  ASSERT_TRUE(Post(1, command_code::kSetGameSpeed, 5));
  s.Pump();
  RunTo(raiseDue - 1);
  EXPECT_EQ(Speed(0), before);
  EXPECT_EQ(Speed(1), before);
  RunTo(raiseDue);
  EXPECT_EQ(Speed(0), 5);
  EXPECT_EQ(Speed(1), 5);

  const uint32_t pauseDue = raiseDue + window;
  ASSERT_TRUE(Post(0, command_code::kSetGameSpeed, 0));
  s.Pump();
  RunTo(pauseDue - 1);
  EXPECT_EQ(Speed(0), 5);
  EXPECT_EQ(Speed(1), 5);
  RunTo(pauseDue);
  EXPECT_EQ(Speed(0), 0);
  EXPECT_EQ(Speed(1), 0);
}

TEST_F(InGame, APausedGameIsSavedAtOnceOnEveryPeerAndTheHostAnnouncesIt) {
  s[0].world->gameState.gameSpeed = 0;
  s[1].world->gameState.gameSpeed = 0;
  const std::string name = MultiplayerSaveName(*s[0].world);
  ASSERT_EQ(name.rfind("MPSAVE-Sample-", 0), 0u) << name;
  // The client asks; its intake of its own save runs under the queue lock, as the host's intake does.
  ASSERT_TRUE(Post(1, command_code::kSaveMultiplayerGame));
  s.Pump();
  for (const char* machine : {"machine0", "machine1"}) {
    const std::filesystem::path saved = saves.path() / machine / "Multiplayer" / (name + ".SAV");
    EXPECT_TRUE(std::filesystem::exists(saved)) << saved;
  }
  EXPECT_EQ(s[0].port.CallsOf("SendChatLine"),
            std::vector<std::string>{"SendChatLine(0, 4294967295, SAVEGAME:  " + name + ")"});
  EXPECT_TRUE(s[1].port.CallsOf("SendChatLine").empty());
}

TEST_F(InGame, SavesArrivingWhileTheClockPostsAtTheEndOfItsDayDoNotDeadlock) {
  s[0].world->gameState.gameSpeed = 0;
  s[1].world->gameState.gameSpeed = 0;
  // Twenty whole saves take minutes in a sanitizer build on a busy machine; a deadlock never ends.
  const HangWatch watch(std::chrono::seconds(300));
  CWorld& host = *s[0].world;
  std::atomic<bool> done{false};
  // The host's simulation thread: posts under the simulation lock, as the end of a day does.
  std::thread clock([&] {
    while (!done.load()) {
      {
        const std::lock_guard<std::recursive_mutex> endOfDay(host.Lock(WorldLock::kSimulation));
        CGameCommand::Post(host, CGameCommand::InitLocal(host, command_code::kInterfaceNoEffect), true);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // The host's network thread takes in the client's saves.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(Post(1, command_code::kSaveMultiplayerGame));
    s.Pump();
  }
  done.store(true);
  clock.join();
  EXPECT_EQ(s[0].port.CallsOf("SendChatLine").size(), 20u);
}

class ThreeInGame : public InGame {
 protected:
  ThreeInGame() : InGame(3) {}
};

TEST_F(ThreeInGame, TickReportsReachEveryPeerAndAVanishedPeerIsReportedWhileTheOthersGoOn) {
  for (int m = 0; m < 3; ++m) ASSERT_EQ(SendTickReport(s[m].stage, 50), kResultOk);
  s.Pump();
  for (int m = 0; m < 3; ++m)
    for (int slot = 1; slot <= 3; ++slot)
      EXPECT_EQ(s[m].world->netSlots[static_cast<size_t>(slot)].lastReportedTick, 50u) << m << " " << slot;

  // The first two run on; the third stops reporting and holds them at the window's edge.
  for (int m = 0; m < 2; ++m) SendTickReport(s[m].stage, 60);
  s.Pump();
  EXPECT_FALSE(ArePeersWithinLag(s[0].stage, 60, 10));
  EXPECT_FALSE(ArePeersWithinLag(s[1].stage, 60, 10));

  s.Drop(2);
  s.Pump();
  EXPECT_TRUE(ArePeersWithinLag(s[0].stage, 60, 10));
  EXPECT_TRUE(ArePeersWithinLag(s[1].stage, 60, 10));
  for (int m = 0; m < 2; ++m) {
    const std::pair<uint32_t, uint32_t> left{net_notice::kPlayerLeft, 3};
    EXPECT_NE(std::find(s[m].notices.begin(), s[m].notices.end(), left), s[m].notices.end()) << m;
    EXPECT_EQ(s[m].peers->chat.Lines().back().text, "Player 3 (Player 2) has left the game.") << m;
  }
  // Commands still travel between those left.
  const uint32_t due = LoadCurrentTick(*s[0].world) + s[0].world->gameState.tickWindow;
  ASSERT_TRUE(Post(1, command_code::kSetGameSpeed, 6));
  s.Pump();
  StoreCurrentTick(*s[0].world, due);
  DrainCommandQueue(*s[0].world);
  EXPECT_EQ(Speed(0), 6);
}

}  // namespace game_intake_test
