// The multiplayer save (command 0x8004): every machine writes it at the same point of the game, at
// once while the game is paused (the poster in its post, a peer on the command's arrival) and at the
// due tick while it runs. Posting and the intake hold the command-queue lock around the immediate
// pass, and a save takes the simulation and loans locks, which come before the queue lock: the save
// must still take them in the lock order.
#include "regions/multiplayer_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace multiplayer_save_test {

// True when another thread could take the lock at this moment.
bool FreeToOthers(std::recursive_mutex& lock) {
  const auto tryLock = [&lock] {
    if (!lock.try_lock()) return false;
    lock.unlock();
    return true;
  };
  return std::async(std::launch::async, tryLock).get();
}

// Which of the queue, simulation and loans locks were held when a save began (a save asks for its
// folder first, before it takes any lock of its own).
struct LocksAtSave {
  bool queue;
  bool simulation;
  bool loans;
};

class LockProbingPort : public RecordingGameShellPort {
 public:
  std::string SaveFolder() override {
    probes.push_back({!FreeToOthers(world->Lock(WorldLock::kCommandQueue)),
                      !FreeToOthers(world->Lock(WorldLock::kSimulation)),
                      !FreeToOthers(world->Lock(WorldLock::kLoans))});
    return RecordingGameShellPort::SaveFolder();
  }

  CWorld* world = nullptr;
  std::vector<LocksAtSave> probes;
};

// The host of a multiplayer session over the sample world, saving into a folder of its own.
struct SavingHost {
  explicit SavingHost(bool paused) {
    BuildSampleWorld(world);
    world.gameState.gameSpeed = paused ? 0 : 3;
    world.Net().multiplayer = true;
    world.Net().isHost = true;
    port.world = &world;
    port.saveFolder = saves.path().string() + "/";
    world.SetPort(&port);
  }
  ~SavingHost() { world.SetPort(nullptr); }

  // A save named "MPSAVE-Sample-<n>" exists.
  bool Saved() const {
    const std::filesystem::path folder = saves.path() / "Multiplayer";
    if (!std::filesystem::exists(folder)) return false;
    for (const auto& file : std::filesystem::directory_iterator(folder))
      if (file.path().filename().string().starts_with("MPSAVE-Sample-")) return true;
    return false;
  }

  TempFolder saves;
  LockProbingPort port;
  CWorld world;
};

TEST(MultiplayerSave, IsWrittenAtOnceWhilePausedAndAtTheDueTickWhileRunningWithTheLocksInOrder) {
  struct Case {
    bool paused;
    bool received;  // from the peer playing the other region, else posted here
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.paused ? "paused, " : "running, ") + (c.received ? "received" : "posted"));
    SavingHost host(c.paused);
    CWorld& world = host.world;
    const int local = LocalRegionIndex(world);
    if (c.received) {
      const int peer = local == 1 ? 2 : 1;
      auto command = CGameCommand::Init(world, command_code::kSaveMultiplayerGame, peer);
      command->rec.sequence = static_cast<uint32_t>(peer) << 24 | (world.PlayerRegion(peer)->commandSequence + 1);
      ASSERT_TRUE(ReceiveCommandMessage(world, command->ToMessage()));
    } else {
      ASSERT_TRUE(CGameCommand::Post(world, CGameCommand::InitLocal(world, command_code::kSaveMultiplayerGame), true));
    }
    EXPECT_EQ(host.Saved(), c.paused);

    StoreCurrentTick(world, LoadCurrentTick(world) + world.gameState.tickWindow + 1);
    DrainCommandQueue(world);
    EXPECT_TRUE(host.Saved());

    ASSERT_FALSE(host.port.probes.empty());
    for (const LocksAtSave& held : host.port.probes) {
      // Holding the queue lock without the save's earlier locks, the save would take them after it.
      if (held.queue) {
        EXPECT_TRUE(held.simulation && held.loans) << "the save takes locks 11 and 8 after lock 0";
      }
    }

    // The end of day posts commands while it holds the simulation lock: with a save that took it
    // after the queue lock, the race checker reports the two orders as a potential deadlock.
    const std::lock_guard<std::recursive_mutex> endOfDay(world.Lock(WorldLock::kSimulation));
    EXPECT_TRUE(CGameCommand::Post(world, CGameCommand::InitLocal(world, command_code::kInterfaceNoEffect), true));
  }
}

}  // namespace multiplayer_save_test

namespace multiplayer_save_test {

TEST(MultiplayerSave, TheScenarioNameIsMadeSafeForAFileName) {
  const struct {
    const char* scenario;
    const char* part;
  } cases[] = {
      {"Sea Lion-2.v1", "Sea Lion-2.v1"},
      {"../../etc/passwd", "_._.._etc_passwd"},
      {"a\\b:c", "a_b_c"},
      {".hidden", "_hidden"},
      {"\x01tab\t", "_tab_"},
      {"", "Multiplayer Game"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeSaveNamePart(c.scenario), c.part) << c.scenario;
}

}  // namespace multiplayer_save_test
