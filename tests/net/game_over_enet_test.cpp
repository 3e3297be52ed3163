// A game over the real transport (ENet on 127.0.0.1), in one process: a host and its clients, each
// with its own world and network object, go through the lobby (seats, ready, regions), the clients
// take the host's game-start record and session settings as the host answers their state request,
// every machine begins the sample game, and ten game days run with commands posted on every machine.
// The clocks are stepped by calls from the test, one minute tick of each machine in turn; each clock
// reports its ticks and holds at the lag test as the simulation thread does, waiting (bounded) for the
// peers' reports to come over the network. Every day ends with the sync check; none may fail, and the
// worlds' digests are equal at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/game_options.h"
#include "gui/game_start.h"
#include "net/game_messages.h"
#include "net/host_records.h"
#include "net/lobby_slots.h"
#include "net/net_messages.h"
#include "net/tick_reports.h"
#include "platform/message_pump.h"
#include "shell_support/loopback_peers.h"
#include "sim/clock_machine.h"
#include "sim/clock_settings.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/game_session.h"
#include "sim/saved_game_load.h"
#include "support/eventually.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/saved_game.h"
#include "world/session_settings.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace game_over_enet_test {

using namespace std::chrono_literals;

constexpr uint32_t kSyncPauseBit = 0x80;  // option word 3, "syncpause:"
constexpr int kDays = 10;
constexpr uint32_t kSessionRandom = 0x5EED1234;

// The shell's side of one machine as the program's port gives it: commands and tick reports leave
// through the machine's network object, the lag test reads its slot table, the begin closes joins.
class SessionShellPort final : public RecordingGameShellPort {
 public:
  explicit SessionShellPort(CNetStage& stage) : stage_(stage) {
    onSend = [&stage](uint32_t target, std::span<const uint8_t> message) {
      SendCommandMessage(stage, message, target);
    };
  }
  void ReportTickToPeers(uint32_t tick) override { SendTickReport(stage_, tick); }
  bool PeersWithinLag(uint32_t tick, uint32_t tickWindow) override {
    return ArePeersWithinLag(stage_, tick, tickWindow);
  }
  void CloseSessionToJoiners() override {
    RecordingGameShellPort::CloseSessionToJoiners();
    stage_.CloseToJoins();
  }

 private:
  CNetStage& stage_;
};

// A clock stepped by calls whose peer wait is real but bounded: each wait after the first pauses a
// fifth of a millisecond for the network's thread to take in the reports; past the deadline the
// clock is asked to end, and the test fails instead of hanging. It never parks for a paused game (a
// sync error's pause shows in the game speed the test checks).
class BoundedWaitMachine final : public ClockMachine {
 public:
  uint64_t NowMs() override { return 0; }
  void Sleep(uint32_t) override {}
  bool QuitRequested() override { return false; }
  bool WaitUntilRunning() override {
    if (waiting_++ == 0) {
      deadline_ = std::chrono::steady_clock::now() + 20s;  // generous for a loaded machine
      return true;
    }
    std::this_thread::sleep_for(200us);
    return std::chrono::steady_clock::now() < deadline_;
  }
  // A tick begins: the next wait starts a fresh deadline.
  void NextTick() { waiting_ = 0; }

 private:
  int waiting_ = 0;
  std::chrono::steady_clock::time_point deadline_;
};

struct Machine {
  Machine(const std::string& name, uint16_t port) : peer(name, port, world.get()) {
    world->SetPort(&shell);
    peer.stage.multiplayer = true;
  }
  ~Machine() {
    peer.stage.Close();
    world->SetPort(nullptr);
  }

  NetSlot Slot(int i) {
    const std::lock_guard<std::mutex> hold(PeersOf(peer.stage)->slotLock);
    return world->netSlots[static_cast<size_t>(i)];
  }
  CNetStage& stage() { return peer.stage; }

  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  RecordingPeer peer;
  SessionShellPort shell{peer.stage};
  BoundedWaitMachine clockMachine;
  std::unique_ptr<GameClock> clock;
};

ClockSettings SteppedClock() {
  ClockSettings settings;
  settings.pacing = false;
  return settings;
}

// The budget rate machine `m`'s player sets on `day`: sums of powers of two, exact in every rounding
// mode, so the test's own arithmetic agrees with the game's.
float BudgetRate(size_t m, int day) { return 0.25f * static_cast<float>(m + 1) + 0.125f * static_cast<float>(day); }

std::vector<std::string> SyncErrors(const RecordingGameShellPort& port) {
  std::vector<std::string> lines = port.CallsOf("WriteLogLine");
  std::erase_if(lines, [](const std::string& line) { return line.find("Sync Error") == std::string::npos; });
  return lines;
}

class GameOverEnet : public ::testing::Test {
 protected:
  ~GameOverEnet() override {
    machines.clear();
    Options().flagWords[3] = savedOptionWord_;
    platform::MainPump().Reset();
  }

  // The host and `clients` clients: hosted, joined and seated (the host in slot 1, joiners after).
  void Gather(int clients) {
    const uint16_t port = FreeUdpPort();
    machines.push_back(std::make_unique<Machine>("Hostess", port));
    for (int c = 1; c <= clients; ++c)
      machines.push_back(std::make_unique<Machine>("Guest " + std::to_string(c), port));
    ASSERT_EQ(Host().stage().HostSession(), kResultOk);
    for (int c = 1; c <= clients; ++c) {
      Machine& client = *machines[static_cast<size_t>(c)];
      ASSERT_EQ(client.peer.JoinAt(port), kResultOk);
      ASSERT_TRUE(client.peer.WaitFor([&] { return std::atomic_ref<int>(client.stage().localSlot).load() == c + 1; }))
          << c;
    }
  }

  // The lobby: every client says it is ready, the host gives slot n region n, and every table
  // agrees; the host names the game and its settings, and each client asks the host for them.
  void Lobby() {
    for (size_t m = 1; m < machines.size(); ++m) ASSERT_EQ(SetLocalReady(machines[m]->stage(), true), kResultOk);
    for (int slot = 1; slot <= Count(); ++slot) ASSERT_EQ(SetSlotCountry(Host().stage(), slot, slot), kResultOk);
    for (auto& m : machines)
      for (int slot = 1; slot <= Count(); ++slot)
        ASSERT_TRUE(m->peer.WaitFor([&] {
          const NetSlot s = m->Slot(slot);
          return s.state == net_slot_state::kInUse && s.region == slot;
        })) << m->stage().playerName
            << " slot " << slot;

    CWorld& host = *Host().world;
    const std::string game = "Marrowsea";
    std::memcpy(host.mapInfo.mapName, game.c_str(), game.size() + 1);
    host.sessionSettings.sessionRandom = kSessionRandom;
    host.sessionSettings.tickWindow = kDefaultTickWindow;
    for (size_t m = 1; m < machines.size(); ++m) {
      Machine& client = *machines[m];
      ASSERT_EQ(SendGameMessage(client.stage(), EncodeHeaderOnly(net_message::kStateRequest),
                                client.stage().hostPlayerId, false),
                kResultOk);
      // The host's window thread answers, where the chosen game is written.
      const uint32_t joiner = PeersOf(client.stage())->localPlayerId.load();
      ASSERT_TRUE(Host().peer.WaitFor([&] { return Host().peer.HasNotice(net_notice::kStateRequest, joiner); }));
      SendGameChoice(Host().stage(), *Host().world, joiner);
      ASSERT_TRUE(client.peer.WaitFor([&] { return client.peer.HasNotice(net_notice::kSessionSettings); }));
      TakeHostRecords(client.stage(), *client.world);  // as the client's window thread does on the notice
      EXPECT_EQ(client.world->mapInfo.MapName(), game);
      EXPECT_NE(client.world->mapInfo.flags & map_info_flags::kHostStarted, 0u);
      EXPECT_EQ(client.world->sessionSettings.sessionRandom, kSessionRandom);
    }
  }

  // Every machine begins the game; the host's begin closes the session, and the start reaches the
  // clients. Each then tells every player its clock's tick, as its game entry does.
  void Begin() {
    for (auto& m : machines) {
      m->shell.saveFolder = saves_.path().string() + "/";
      ASSERT_GE(BeginGame(*m->world, false).result, 0) << m->stage().playerName;
    }
    ASSERT_NO_FATAL_FAILURE(EnterGames());
  }

  // Every machine enters its game at speed 3 and tells every player its clock's tick.
  void EnterGames() {
    for (auto& m : machines) {
      ASSERT_EQ(m->world->gameState.localSlot, m->stage().localSlot);
      m->shell.inGame = true;  // the game's screens are entered
      m->world->gameState.gameSpeed = 3;
      m->clock = std::make_unique<GameClock>(*m->world, m->clockMachine, SteppedClock(), ProgramClockSteps());
      m->clock->ResetDailyAccumulators();
    }
    EXPECT_FALSE(Host().stage().acceptingJoins);
    firstDay = Host().world->gameState.currentDay;
    const uint32_t tick = LoadCurrentTick(*Host().world);
    for (auto& m : machines) {
      ASSERT_EQ(LoadCurrentTick(*m->world), tick);
      ASSERT_EQ(SendTickReport(m->stage(), tick), kResultOk);
    }
    // Every player's slot stays in use after the loads: the lag test waits for each of them.
    for (auto& m : machines)
      for (int slot = 1; slot <= Count(); ++slot)
        ASSERT_TRUE(m->peer.WaitFor([&] {
          return m->Slot(slot).state == net_slot_state::kInUse &&
                 std::atomic_ref<uint32_t>(m->world->netSlots[static_cast<size_t>(slot)].lastReportedTick).load() ==
                     tick;
        }));
  }

  // One minute tick of every machine, in slot order, each ending its day as the simulation thread does.
  void RunTick() {
    for (auto& m : machines) {
      m->clockMachine.NextTick();
      ASSERT_EQ(m->clock->RunMinuteTick(), ClockExit::kDone) << m->stage().playerName << " waited too long";
      if (m->world->gameState.ticksLeftInDay == 0) {
        m->clock->FinishDay();
        m->clock->AfterDayBatch();
        m->clock->ResetDailyAccumulators();
      }
    }
  }

  // Machine `m`'s player changes its own region: a budget rate and a state byte.
  void PostCommands(size_t m, int day) {
    CWorld& world = *machines[m]->world;
    auto rate = CGameCommand::InitLocal(world, command_code::kSetBudgetRate);
    rate->rec.arg1 = day % 8;
    rate->rec.arg2 = std::bit_cast<int32_t>(BudgetRate(m, day));
    ASSERT_TRUE(CGameCommand::Post(world, std::move(rate), true));
    auto order = CGameCommand::InitLocal(world, command_code::kAddToStateByte);
    order->rec.arg1 = 0;
    order->rec.arg2 = 1;
    ASSERT_TRUE(CGameCommand::Post(world, std::move(order), true));
  }

  void PlayDays(int days = kDays) {
    const ScopedGameFloatMode floatMode;
    for (int day = 0; day < days; ++day) {
      const uint32_t dayOfGame = Host().world->gameState.currentDay;
      for (uint32_t minute = 0; Host().world->gameState.currentDay == dayOfGame; ++minute) {
        if (minute == 100 || minute == 700) {
          for (size_t m = 0; m < machines.size(); ++m) ASSERT_NO_FATAL_FAILURE(PostCommands(m, day));
        }
        ASSERT_NO_FATAL_FAILURE(RunTick());
      }
    }
    // On until the last day's tables and every command have run everywhere.
    for (uint32_t i = 0; i < 2 * (Host().world->gameState.tickWindow + 1); ++i) ASSERT_NO_FATAL_FAILURE(RunTick());
  }

  void ExpectOneGame(int days = kDays) {
    const WorldDigest host = BuildWorldDigest(*Host().world, DigestScope::kAcrossMachines);
    for (size_t m = 0; m < machines.size(); ++m) {
      Machine& machine = *machines[m];
      SCOPED_TRACE(machine.stage().playerName);
      EXPECT_TRUE(SyncErrors(machine.shell).empty()) << ::testing::PrintToString(SyncErrors(machine.shell));
      EXPECT_GT(machine.world->gameState.gameSpeed, 0) << "no sync error paused the game";
      EXPECT_EQ(machine.world->gameState.currentDay, firstDay + static_cast<uint32_t>(days));
      EXPECT_FALSE(machine.world->syncChecksums.empty()) << "the daily tables were built";
      EXPECT_EQ(FirstDifference(host, BuildWorldDigest(*machine.world, DigestScope::kAcrossMachines)), "");
      // Every machine's last commands ran on every machine.
      for (size_t player = 0; player < machines.size(); ++player) {
        const CRegion* region = machine.world->PlayerRegion(static_cast<int>(player) + 1);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->confirmed.budgetRates[(days - 1) % 8], BudgetRate(player, days - 1))
            << "region " << player + 1;
      }
    }
  }

  // The whole road with the sync check pausing at a difference: lobby, begin, ten days, one game.
  void PlayTenDays(int clients) {
    Options().flagWords[3] |= kSyncPauseBit;
    ASSERT_NO_FATAL_FAILURE(Gather(clients));
    ASSERT_NO_FATAL_FAILURE(Lobby());
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(PlayDays());
    ExpectOneGame();
  }

  int Count() const { return static_cast<int>(machines.size()); }
  Machine& Host() { return *machines.front(); }

 private:
  const uint32_t savedOptionWord_ = Options().flagWords[3];
  TempFolder saves_;
  const ScopedCurrentFolder inContent_{VT_SOURCE_CONTENT_DIR};

 protected:
  std::vector<std::unique_ptr<Machine>> machines;
  uint32_t firstDay = 0;
};

TEST_F(GameOverEnet, AHostAndAClientPlayTenDaysInStep) { PlayTenDays(1); }

TEST_F(GameOverEnet, AHostAndThreeClientsPlayTenDaysInStep) { PlayTenDays(3); }

// The host's lobby choices over the scenario it loaded (a harder game, more starting funds, a
// shorter game) reach the client with its Start, and every machine begins with them: reading the
// scenario again to begin takes back none of them, and the worlds begin equal.
TEST_F(GameOverEnet, EveryMachineBeginsWithTheHostsLobbyChoices) {
  ASSERT_NO_FATAL_FAILURE(Gather(1));
  ASSERT_NO_FATAL_FAILURE(Lobby());
  CWorld& host = *Host().world;
  CWorld& client = *machines[1]->world;
  ASSERT_GE(StartGameFromSettings(host), 0);  // the host's pick loads the scenario under the lobby
  const SessionSettingsRecord scenario = host.sessionSettings;
  constexpr uint8_t kDifficulty = 4, kFunds = 3, kMonths = 6;
  ASSERT_NE(scenario.difficulty[0], kDifficulty);
  ASSERT_NE(scenario.initialFunds, kFunds);
  ASSERT_NE(scenario.gameLength, kMonths);
  host.sessionSettings.difficulty[0] = kDifficulty;
  host.sessionSettings.initialFunds = kFunds;
  host.sessionSettings.gameLength = kMonths;
  // Start sends the rules; the client's window thread takes them before the begin runs.
  ASSERT_EQ(SendGameMessage(Host().stage(), EncodeSessionSettings(host.sessionSettings), 0, false), kResultOk);
  ASSERT_TRUE(Eventually([&] {
    TakeHostRecords(machines[1]->stage(), client);
    return client.sessionSettings.initialFunds == kFunds;
  }));

  ASSERT_NO_FATAL_FAILURE(Begin());
  for (auto& m : machines) {
    SCOPED_TRACE(m->stage().playerName);
    const SessionSettings& rules = m->world->sessionSettings;
    EXPECT_EQ(rules.difficulty[0], kDifficulty);
    EXPECT_EQ(rules.initialFunds, kFunds);
    EXPECT_EQ(rules.gameLength, kMonths);
    EXPECT_EQ(rules.resources, scenario.resources) << "what the host left stays the scenario's";
  }
  EXPECT_EQ(FirstDifference(BuildWorldDigest(host, DigestScope::kAcrossMachines),
                            BuildWorldDigest(client, DigestScope::kAcrossMachines)),
            "");
}

// The host saves the game and later resumes it: its pick sends its file to the client, and both
// begin from those bytes, although the client's own copy of the save holds a later moment of the
// game (as it holds a command the host had not heard of yet when a peer posts one just before the
// save). Both then play a day in step.
TEST_F(GameOverEnet, AGameResumedFromTheHostsSaveIsOneGameOnEveryMachine) {
  Options().flagWords[3] |= kSyncPauseBit;
  ASSERT_NO_FATAL_FAILURE(Gather(1));
  ASSERT_NO_FATAL_FAILURE(Lobby());
  ASSERT_NO_FATAL_FAILURE(Begin());
  TempFolder folders[2];
  for (size_t m = 0; m < machines.size(); ++m) machines[m]->shell.saveFolder = folders[m].path().string() + "/";
  CWorld& host = *Host().world;
  CWorld& client = *machines[1]->world;
  std::string name;
  {
    const ScopedGameFloatMode floatMode;
    for (int i = 0; i < 50; ++i) ASSERT_NO_FATAL_FAILURE(RunTick());
    ASSERT_TRUE(CGameCommand::Post(host, CGameCommand::InitLocal(host, command_code::kSaveMultiplayerGame), true));
    for (uint32_t i = 0; i <= host.gameState.tickWindow + 1; ++i) ASSERT_NO_FATAL_FAILURE(RunTick());
    const std::filesystem::path saved = folders[0].path() / "Multiplayer";
    ASSERT_TRUE(std::filesystem::exists(saved));
    for (const auto& file : std::filesystem::directory_iterator(saved)) name = file.path().stem().string();
    ASSERT_FALSE(name.empty());
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(RunTick());
    ASSERT_EQ(WriteSavedGame(client, name), kResultOk);  // the client's copy: five ticks later
  }

  // Back in the lobby, the host picks the save as its lobby does: the file kept, the game loaded,
  // the choice sent.
  for (auto& m : machines) m->shell.inGame = false;
  host.mapInfo.SetMapName(name);
  host.mapInfo.flags |= map_info_flags::kLoadSavedGame;
  ASSERT_EQ(KeepSessionSavedGame(host, name), kResultOk);
  ASSERT_GE(StartGameFromSettings(host), 0);
  client.sysCommandQueue.Clear();
  SendGameChoice(Host().stage(), host, 0);
  ASSERT_TRUE(machines[1]->peer.WaitFor([&] { return client.sysCommandQueue.Count() == 1; }))
      << "the start command follows the saved game";
  TakeHostRecords(machines[1]->stage(), client);  // as the client's window thread does before the start runs
  ASSERT_NE(client.sessionSavedGame.Find(name), nullptr);
  EXPECT_EQ(client.mapInfo.MapName(), name);
  ASSERT_GE(StartGameFromSettings(client), 0) << "what the start command runs";

  for (auto& m : machines) ASSERT_GE(BeginGame(*m->world, false).result, 0) << m->stage().playerName;
  EXPECT_EQ(FirstDifference(BuildWorldDigest(host, DigestScope::kAcrossMachines),
                            BuildWorldDigest(client, DigestScope::kAcrossMachines)),
            "");
  ASSERT_NO_FATAL_FAILURE(EnterGames());
  ASSERT_NO_FATAL_FAILURE(PlayDays(1));
  ExpectOneGame(1);
}

}  // namespace game_over_enet_test
