// Stress runs of the stress world (the sample world and more, stress_world.h) under a stream of
// random commands of every code, with economy days every 40 or every 8 ticks and limited sighting on
// or off by turns:
// - a saved game: saved at a random tick and loaded into a fresh world, which plays on with the same
//   commands; after every tick its digest and its news equal the saver's and those of a twin that
//   never saved;
// - two machines playing different regions, their messages delivered late: the digests equal after
//   every tick, and the whole game alike once nothing is on its way.
// VT_STRESS_SEEDS=N runs seeds 1..N of about 3,000 commands each, VT_STRESS_SEED=K seed K alone;
// without them a few seeds of fewer commands run, one for each kind of day and sighting (fewer under
// the address sanitizer, none under the thread sanitizer).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lockstep_harness.h"
#include "random_command_stream.h"
#include "regions/command_drain.h"
#include "sim/saved_game_load.h"
#include "sim/session_start.h"
#include "stress_world.h"
#include "support/economy_world.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace stress_test {

using stress_world::kStartTick;

constexpr int kFullRunCommands = 3000;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// An address-sanitizer build runs some twenty times slower: two seeds, the days of both lengths.
// (Under the thread sanitizer the runs are skipped.)
constexpr int kQuickSeeds = 2;
constexpr int kQuickCommands = 40;
#else
constexpr int kQuickSeeds = 4;
constexpr int kQuickCommands = 240;
#endif
constexpr int kMostCommandsPerTick = 8;

struct StressSize {
  int firstSeed;
  int lastSeed;
  int commands;
};

// VT_STRESS_SEEDS=N: seeds 1..N of the full size; VT_STRESS_SEED=K: seed K alone, of the full size.
StressSize SizeOfRun() {
  const auto number = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : 0;
  };
  if (const int seed = number("VT_STRESS_SEED"); seed > 0) return {seed, seed, kFullRunCommands};
  if (const int seeds = number("VT_STRESS_SEEDS"); seeds > 0) return {1, seeds, kFullRunCommands};
  return {1, kQuickSeeds, kQuickCommands};
}

// A stream deals every code once in as many commands; the host's stream gets two thirds of a run's.
bool CoversEveryCode(const StressSize& size) {
  return size.commands >= 2 * static_cast<int>(RandomCommandStream::AllCodes().size());
}

// Seeds take the four kinds of run by turns.
struct Variant {
  uint32_t dayTicks;
  bool fogOfWar;
};

Variant VariantOf(int seed) { return {seed % 2 == 0 ? 40u : 8u, seed / 2 % 2 == 1}; }

std::string Describe(int seed) {
  const Variant variant = VariantOf(seed);
  return "seed " + std::to_string(seed) + " (a day every " + std::to_string(variant.dayTicks) + " ticks, sighting " +
         (variant.fogOfWar ? "limited" : "open") + ")";
}

void RunDayWhenDue(CWorld& world, uint32_t tick, uint32_t dayTicks) {
  if ((tick - kStartTick) % dayTicks != 0) return;
  const ScopedGameFloatMode floatMode;
  StepEconomyDay(world);
}

void RunTick(CWorld& world, uint32_t tick, uint32_t dayTicks) {
  StoreCurrentTick(world, tick);
  DrainCommandQueue(world);
  RunDayWhenDue(world, tick, dayTicks);
}

// Empty when the two worlds hold the same news, region by region; else the first region that differs.
// News is each machine's own, so the digest leaves it out; a loaded game must keep it all the same.
std::string NewsDifference(CWorld& mine, CWorld& theirs) {
  const auto itemsOf = [](CWorld& world, int region) {
    std::vector<std::string> items;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      NewsRecord rec = item.rec;
      std::memset(rec.listLinks, 0, sizeof rec.listLinks);
      items.emplace_back(reinterpret_cast<const char*>(&rec), sizeof rec);
      items.back() += item.definitionText + '\0' + item.composedText + '\0' + item.offerText;
      return true;
    });
    return items;
  };
  for (int region = 0; region < 256; ++region)
    if (itemsOf(mine, region) != itemsOf(theirs, region)) return "the news of region " + std::to_string(region);
  return {};
}

// The twin never saves; the saver saves once, at a tick of the run's middle third, and the game it
// saved is loaded into a fresh world. All of them get the same commands.
class SaveLoadTwin {
 public:
  explicit SaveLoadTwin(int seed) : variant_(VariantOf(seed)), stream_(static_cast<uint32_t>(seed)) {
    for (CWorld* world : {&twin_, &saver_}) BuildStressWorld(*world, variant_.fogOfWar);
  }

  // Empty when every world stayed equal to the twin; else where they parted.
  std::string Run(int commands) {
    const int saveAfter = commands / 3 + static_cast<int>(stream_.Pick(static_cast<size_t>(commands / 3)));
    uint32_t tick = kStartTick;
    for (int posted = 0; posted < commands; ++tick) {
      if (loaded_ == nullptr && posted >= saveAfter) SaveAndLoad();
      for (int k = static_cast<int>(stream_.Pick(kMostCommandsPerTick + 1)); k > 0; --k, ++posted) Post();
      if (std::string difference = Tick(tick + 1); !difference.empty()) return difference;
    }
    for (const uint32_t last = tick + 2 * (twin_.gameState.tickWindow + 1); tick < last; ++tick)
      if (std::string difference = Tick(tick + 1); !difference.empty()) return difference;
    if (loaded_ == nullptr) return "never saved";
    return {};
  }

  const std::set<uint32_t>& codesPosted() const { return codesPosted_; }

 private:
  std::vector<CWorld*> Worlds() {
    std::vector<CWorld*> worlds = {&twin_, &saver_};
    if (loaded_ != nullptr) worlds.push_back(loaded_.get());
    return worlds;
  }

  // One command of a region (1 played here, 2 and 3 by the computer), the same to every world.
  void Post() {
    const int region = 1 + static_cast<int>(stream_.Pick(stress_world::kRegions));
    const std::unique_ptr<CGameCommand> command = stream_.Next(twin_, region);
    codesPosted_.insert(command->rec.code);
    for (CWorld* world : Worlds()) CGameCommand::Post(*world, std::make_unique<CGameCommand>(*command), true);
  }

  void SaveAndLoad() {
    std::vector<uint8_t> file;
    ASSERT_EQ(BuildSavedGame(saver_, file), kResultOk);
    loaded_ = std::make_unique<CWorld>();
    ASSERT_EQ(LoadSavedGameImage(*loaded_, file, {}, false), kResultOk);
    ApplySessionSettingsToGameState(*loaded_);  // as the session start that resumes it
  }

  std::string Tick(uint32_t tick) {
    for (CWorld* world : Worlds()) RunTick(*world, tick, variant_.dayTicks);
    BuildWorldDigest(twin_, twinDigest_);
    for (CWorld* world : Worlds()) {
      if (world == &twin_) continue;
      BuildWorldDigest(*world, digest_);
      std::string difference = FirstDifference(twinDigest_, digest_);
      if (difference.empty()) difference = NewsDifference(twin_, *world);
      if (!difference.empty())
        return "tick " + std::to_string(tick) + (world == &saver_ ? ", saver: " : ", loaded: ") + difference;
    }
    return {};
  }

  Variant variant_;
  RandomCommandStream stream_;
  CWorld twin_;
  CWorld saver_;
  std::unique_ptr<CWorld> loaded_;
  std::set<uint32_t> codesPosted_;
  WorldDigest twinDigest_;
  WorldDigest digest_;
};

// The host posts for its region and the computer's, the peer for its own; ticks run one at a time.
std::string RunLateDeliveries(int seed, int commands, std::set<uint32_t>& codesPosted) {
  const Variant variant = VariantOf(seed);
  LockstepPair pair([&](CWorld& world) { BuildStressWorld(world, variant.fogOfWar); }, kDefaultTickWindow,
                    static_cast<uint32_t>(seed));
  pair.tickWork = [&](CWorld& world, uint32_t tick) { RunDayWhenDue(world, tick, variant.dayTicks); };
  RandomCommandStream hostStream(static_cast<uint32_t>(seed) * 2 + 1);
  RandomCommandStream peerStream(static_cast<uint32_t>(seed) * 2 + 2);
  const int hostRegions[] = {LockstepPair::kHostRegion, stress_world::kRegions};
  uint32_t tick = kStartTick;
  for (int posted = 0; posted < commands; ++tick) {
    for (int k = static_cast<int>(hostStream.Pick(kMostCommandsPerTick + 1)); k > 0; --k, ++posted) {
      const bool onPeer = hostStream.Pick(3) == 0;
      CWorld& poster = onPeer ? pair.peer() : pair.host();
      RandomCommandStream& stream = onPeer ? peerStream : hostStream;
      std::unique_ptr<CGameCommand> command =
          stream.Next(poster, onPeer ? LockstepPair::kPeerRegion : hostRegions[hostStream.Pick(2)]);
      codesPosted.insert(command->rec.code);
      CGameCommand::Post(poster, std::move(command), true);
    }
    if (std::string difference = pair.RunTicksTo(tick + 1); !difference.empty()) return difference;
  }
  if (std::string difference = pair.RunTicksTo(tick + 2 * (pair.tickWindow() + 1)); !difference.empty())
    return difference;
  return FirstDifference(BuildWorldDigest(pair.host()), BuildWorldDigest(pair.peer()));
}

class Stress : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the stress runs use one thread: nothing for the race checker, and digests are slow under it";
#endif
  }

  // Multiplayer saves (command 0x8004) are written below the current folder.
  TempFolder saves;
  ScopedCurrentFolder inSaves{saves.path()};
  StressSize size = SizeOfRun();
};

TEST_F(Stress, ASavedGameLoadedIntoAFreshWorldPlaysOnAsItsTwinThatNeverSaved) {
  std::set<uint32_t> codes;
  for (int seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
    SaveLoadTwin run(seed);
    ASSERT_EQ(run.Run(size.commands), "") << Describe(seed);
    codes.insert(run.codesPosted().begin(), run.codesPosted().end());
  }
  if (CoversEveryCode(size)) {
    EXPECT_EQ(codes.size(), RandomCommandStream::AllCodes().size()) << "every code was posted";
  }
}

TEST_F(Stress, TwoMachinesPlayingDifferentRegionsWithLateDeliveriesKeepEqualWorlds) {
  std::set<uint32_t> codes;
  for (int seed = size.firstSeed; seed <= size.lastSeed; ++seed)
    ASSERT_EQ(RunLateDeliveries(seed, size.commands, codes), "") << Describe(seed);
  if (CoversEveryCode(size)) {
    EXPECT_EQ(codes.size(), RandomCommandStream::AllCodes().size()) << "every code was posted";
  }
}

}  // namespace stress_test
