// A multiplayer save and the game resumed from it, on the lockstep harness: the host saves while the
// peer's last command is still on its way to it, so the peer's own file holds a command the host's
// lacks. Both machines resumed from the host's file stay in step; resumed each from its own file
// they part at that command's tick. Neither file holds the save command itself: carried out again
// after the resume, it wrote the save a second time.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "lockstep_harness.h"
#include "platform/file_functions.h"
#include "regions/multiplayer_save.h"
#include "sim/saved_game_load.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace multiplayer_resume_test {

constexpr uint32_t kWindow = 10;
constexpr int32_t kRunning = 3;

using Bytes = std::vector<uint8_t>;

void SaveInto(CWorld& world, const TempFolder& folder) {
  static_cast<RecordingGameShellPort&>(world.Port()).saveFolder = folder.path().string() + "/";
}

std::vector<std::filesystem::path> Saves(const TempFolder& folder) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path saves = folder.path() / "Multiplayer";
  if (!std::filesystem::exists(saves)) return files;
  for (const auto& file : std::filesystem::directory_iterator(saves)) files.push_back(file.path());
  return files;
}

Bytes ReadBytes(const std::filesystem::path& file) {
  const auto read = ReadWholeFile(file.string());
  return read ? Bytes(read->begin(), read->end()) : Bytes{};
}

int CommandsOfCode(CWorld& world, uint32_t code) {
  int count = 0;
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    count += command.rec.code == code ? 1 : 0;
    return true;
  });
  return count;
}

// The two machines' saves of one game: the host posts the save, and the peer posts a change of its
// budget one tick before the save is due, which reaches the host after the host has saved when the
// network holds it for two ticks or more.
struct SavedGames {
  explicit SavedGames(uint32_t seed) {
    LockstepPair pair(
        [](CWorld& world) {
          BuildSampleWorld(world);
          world.gameState.gameSpeed = kRunning;
        },
        kWindow, seed);
    SaveInto(pair.host(), hostFolder);
    SaveInto(pair.peer(), peerFolder);
    const uint32_t start = LoadCurrentTick(pair.host());
    EXPECT_TRUE(CGameCommand::Post(pair.host(),
                                   CGameCommand::InitLocal(pair.host(), command_code::kSaveMultiplayerGame), true));
    const uint32_t due = start + kWindow;
    EXPECT_EQ(pair.RunTicksTo(due - 1), "");
    auto budget = CGameCommand::InitLocal(pair.peer(), command_code::kSetBudgetRate);
    budget->rec.arg1 = 2;
    budget->rec.arg2 = std::bit_cast<int32_t>(0.75f);
    EXPECT_TRUE(CGameCommand::Post(pair.peer(), std::move(budget), true));
    EXPECT_EQ(pair.RunTicksTo(due), "");
    const auto hostSaves = Saves(hostFolder);
    const auto peerSaves = Saves(peerFolder);
    EXPECT_EQ(hostSaves.size(), 1u);
    EXPECT_EQ(peerSaves.size(), 1u);
    if (hostSaves.size() == 1 && peerSaves.size() == 1) {
      host = ReadBytes(hostSaves[0]);
      peer = ReadBytes(peerSaves[0]);
    }
  }

  TempFolder hostFolder;
  TempFolder peerFolder;
  Bytes host;
  Bytes peer;
};

// Both machines resumed, the host from `hostFile` and the peer from `peerFile`, and run on past the
// peer's command: the first difference of their digests, and the saves they wrote meanwhile.
struct Resumed {
  Resumed(const Bytes& hostFile, const Bytes& peerFile, uint32_t seed) {
    int machine = 0;  // the harness builds the host first
    LockstepPair pair(
        [&](CWorld& world) {
          EXPECT_EQ(LoadSavedGameImage(world, machine++ == 0 ? hostFile : peerFile, "", false), kResultOk);
          world.gameState.gameSpeed = kRunning;
        },
        kWindow, seed);
    SaveInto(pair.host(), folder);
    SaveInto(pair.peer(), folder);
    difference = pair.RunTicksTo(LoadCurrentTick(pair.host()) + 2 * kWindow);
    saves = Saves(folder).size();
  }

  TempFolder folder;
  std::string difference;
  size_t saves = 0;
};

TEST(MultiplayerResume, NeitherMachinesSaveHoldsTheSaveCommand) {
  const SavedGames games(1);
  ASSERT_FALSE(games.host.empty());
  for (const Bytes* file : {&games.host, &games.peer}) {
    CWorld world;
    ASSERT_EQ(LoadSavedGameImage(world, *file, "", false), kResultOk);
    EXPECT_EQ(CommandsOfCode(world, command_code::kSaveMultiplayerGame), 0);
  }
  const Resumed resumed(games.host, games.host, 1);
  EXPECT_EQ(resumed.saves, 0u) << "the resumed game wrote the save again";
}

TEST(MultiplayerResume, MachinesResumedFromTheHostsSaveStayInStepWhereTheirOwnCopiesPart) {
  int parted = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const SavedGames games(seed);
    ASSERT_FALSE(games.host.empty());
    EXPECT_EQ(Resumed(games.host, games.host, seed).difference, "");
    parted += Resumed(games.host, games.peer, seed).difference.empty() ? 0 : 1;
  }
  // The network holds the peer's command for two ticks or more in most draws: its own copy then
  // carries it, the host's does not.
  EXPECT_GE(parted, 4);
}

}  // namespace multiplayer_resume_test
