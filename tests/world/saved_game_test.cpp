// Saved games and stand-alone game parts written by the program and read back: equal digests, the
// same bytes again but the stamps, the multiplayer folder, the header-only read, and a failed write
// that leaves the older save whole.
#include "world/saved_game.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/number_text.h"
#include "regions/multiplayer_save.h"
#include "sim/game_part_reader.h"
#include "sim/saved_game_load.h"
#include "sim/simulation_sections.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_world.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/game_part_writer.h"
#include "world/hotspots.h"
#include "world/unit_order_bits.h"
#include "world/world.h"
#include "world/world_digest.h"
#include "world/world_instance.h"

namespace saved_game_test {

using Bytes = std::string;

// Stamps: the save header's two dates, the game part's writing stamp and the map header's.
void ClearStamps(Bytes& file, size_t gamePartAt, size_t mapPartAt) {
  const auto clear = [&file](size_t at, size_t length) { file.replace(at, length, length, '\0'); };
  clear(16, 24);
  clear(gamePartAt + 24, 12);
  if (mapPartAt != 0) clear(mapPartAt + 32, 12);
}

uint32_t WordOf(const Bytes& file, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, file.data() + at, sizeof value);
  return value;
}

class SavedGames : public ::testing::Test {
 protected:
  SavedGames() : folder_(temp.path().string() + "/") { BuildSampleWorld(original); }

  std::string Folder() const { return folder_; }
  Bytes Read(const std::string& name) const { return TempFolder::Read(temp.path() / (name + ".SAV")); }

  TempFolder temp;
  CWorld original;
  CWorld loaded;

 private:
  std::string folder_;
};

TEST_F(SavedGames, ALoadedSaveHasTheDigestOfTheSavedWorldAndSavesToTheSameBytes) {
  ASSERT_EQ(WriteSavedGame(original, "first", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "first", Folder()), kResultOk);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
  EXPECT_EQ(BuildWorldDigest(original).Hash(), BuildWorldDigest(loaded).Hash());

  ASSERT_EQ(WriteSavedGame(loaded, "second", Folder()), kResultOk);
  Bytes first = Read("first");
  Bytes second = Read("second");
  ASSERT_EQ(first.size(), second.size());
  ClearStamps(first, WordOf(first, 80), WordOf(first, 88));
  ClearStamps(second, WordOf(second, 80), WordOf(second, 88));
  EXPECT_TRUE(first == second);

  // What the load rebuilt beside the records.
  EXPECT_EQ(loaded.PlayerRegion(1)->name, "Aldmark");
  CUnitList* carried = loaded.FindUnitById(sample_world::kCarriedId);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(loaded.UnitByIdentity(carried->rec.carrier), loaded.FindUnitById(sample_world::kCarrierId));
  EXPECT_EQ(loaded.FindUnitById(sample_world::kCarrierId)->ownedText, "First Fleet");
  EXPECT_EQ(loaded.unitCounter, original.unitCounter);
  // The world goes on drawing ids where the saved one stopped.
  const uint32_t next = loaded.DrawObjectId();
  EXPECT_EQ(next, original.DrawObjectId());
  EXPECT_EQ(loaded.FindUnitById(next), nullptr);
  EXPECT_EQ(loaded.commandQueue.Count(), 1);
  EXPECT_STREQ(loaded.PlaceName(loaded.map.Cell(sample_world::kHarbourCell)->placeName), "Port Aven");
  EXPECT_EQ(*loaded.unitTypes[3].production, *original.unitTypes[3].production);
}

// A region's count of units in refit is part of the game: a load restores it and the digest sees it.
TEST_F(SavedGames, TheRefitCountIsSavedAndInTheDigest) {
  const uint64_t before = BuildWorldDigest(original).Hash();
  original.PlayerRegion(1)->refitCount = 3;
  EXPECT_NE(BuildWorldDigest(original).Hash(), before);
  ASSERT_EQ(WriteSavedGame(original, "refits", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "refits", Folder()), kResultOk);
  EXPECT_EQ(loaded.PlayerRegion(1)->refitCount, 3);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
}

TEST_F(SavedGames, ALoadedGameHasItsUnitsInTheirChainsAndListsAndEachRegionsNews) {
  ASSERT_EQ(WriteSavedGame(original, "whole", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "whole", Folder()), kResultOk);
  CUnitList* carrier = loaded.FindUnitById(sample_world::kCarrierId);
  CUnitList* carried = loaded.FindUnitById(sample_world::kCarriedId);
  CUnitList* enemy = loaded.FindUnitById(sample_world::kEnemyId);
  // Hex chains: the carrier stands in the harbour; the unit aboard it stands in no chain.
  std::vector<CUnitList*> harbour;
  loaded.ForEachUnitOnHex(sample_world::kHarbourCell, [&](CUnitList& unit) {
    harbour.push_back(&unit);
    return true;
  });
  EXPECT_EQ(harbour, std::vector<CUnitList*>{carrier});
  EXPECT_EQ(carried->chainCell, -1);
  EXPECT_EQ(enemy->chainCell, 20);
  // Schedule lists: the same lists, the same entries, the free one before the carrier's kept.
  UnitScheduleList& fleets = *loaded.schedules.List(0, 1, 2);
  ASSERT_EQ(fleets.Count(), 3u);
  EXPECT_EQ(fleets.Entry(1)->unit, nullptr);
  EXPECT_EQ(fleets.Entry(2)->unit, carrier);
  EXPECT_EQ(carrier->scheduleEntry, fleets.Entry(2));
  EXPECT_EQ(fleets.Entry(2)->position, carrier->Position());
  EXPECT_EQ(loaded.schedules.List(1, 2, 0)->Entry(1)->unit, enemy);
  EXPECT_EQ(carried->scheduleEntry, nullptr);
  // News: each region's items, newest first, with their texts.
  for (int region : {1, 2}) {
    std::vector<std::string> saved, read;
    original.news.ForEachItem(region, [&](CNewsList& item) {
      saved.push_back(item.composedText + "|" + item.offerText + "|" + std::to_string(item.rec.eventId));
      return true;
    });
    loaded.news.ForEachItem(region, [&](CNewsList& item) {
      read.push_back(item.composedText + "|" + item.offerText + "|" + std::to_string(item.rec.eventId));
      return true;
    });
    EXPECT_EQ(read, saved) << "region " << region;
  }
  EXPECT_EQ(loaded.news.Count(1), 2);
}

TEST_F(SavedGames, AnEmptiedUnitStaysInItsChainAndTheCellsKeepTheirSummaries) {
  CUnitList& enemy = *original.FindUnitById(sample_world::kEnemyId);
  enemy.SetType(original, true, 0, 0);  // emptied as a worn-out structure is: type 0, still on its hex
  original.map.Cell(20)->occupancy = 0x10;
  ASSERT_EQ(WriteSavedGame(original, "emptied", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "emptied", Folder()), kResultOk);
  EXPECT_EQ(loaded.FindUnitById(sample_world::kEnemyId)->chainCell, 20);
  EXPECT_EQ(loaded.map.Cell(20)->occupancy, 0x10);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
}

// A unit withdrawn into the reserve has left its hex's chain; the loaded game leaves it out too,
// where every unit with a position was linked again.
TEST_F(SavedGames, AUnitInTheReserveStaysOutOfItsHexsChain) {
  CUnitList& enemy = *original.FindUnitById(sample_world::kEnemyId);
  original.RemoveUnitFromHex(static_cast<uint32_t>(enemy.chainCell), enemy);
  enemy.rec.confirmedOrders.word[order_word::kDeployment] |= order_word15::kReserve;
  ASSERT_EQ(WriteSavedGame(original, "withdrawn", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "withdrawn", Folder()), kResultOk);
  EXPECT_EQ(loaded.FindUnitById(sample_world::kEnemyId)->chainCell, -1);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
}

// The regions' hotspots come back in their owners' lists, in order, with their settings; a retired
// one (no hex, no owner) is not kept.
TEST_F(SavedGames, HotspotsAreSavedWithTheGame) {
  const struct {
    int region;
    uint32_t position;
    uint8_t level;
  } made[] = {{1, 0x00030002u, 5}, {2, 0x00040004u, 7}, {1, 0x00010001u, 9}, {2, 0u, 3}};
  for (const auto& m : made) {
    auto hotspot = std::make_unique<CHotspot>();
    hotspot->rec.position = m.position;
    hotspot->rec.owner = m.position != 0 ? static_cast<uint8_t>(m.region) : 0;
    hotspot->rec.level = m.level;
    hotspot->rec.refreshTick = 1234;
    original.hotspots.Add(m.region, std::move(hotspot));
  }
  ASSERT_EQ(WriteSavedGame(original, "hotspots", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "hotspots", Folder()), kResultOk);
  const auto listOf = [&](int region) {
    std::vector<std::pair<uint32_t, uint8_t>> list;
    loaded.hotspots.ForEach(region, [&](const CHotspot& h) { list.emplace_back(h.rec.position, h.rec.level); });
    return list;
  };
  using List = std::vector<std::pair<uint32_t, uint8_t>>;
  EXPECT_EQ(listOf(1), (List{{0x00030002u, 5}, {0x00010001u, 9}}));
  EXPECT_EQ(listOf(2), (List{{0x00040004u, 7}}));
  EXPECT_EQ(loaded.hotspots.Find(1, 0x00010001u)->rec.refreshTick, 1234u);
  EXPECT_EQ(loaded.gameState.hotspotCount, 3u);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
}

TEST_F(SavedGames, AGameLoadedDuringAMultiplayerSessionKeepsItsQueuedCommands) {
  loaded.Net().multiplayer = true;
  ASSERT_EQ(WriteSavedGame(original, "queued", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "queued", Folder()), kResultOk);
  EXPECT_EQ(loaded.commandQueue.Count(), original.commandQueue.Count());
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
}

TEST_F(SavedGames, AStandAloneGameFileLoadsToTheSameDigestAndSavesToTheSameBytes) {
  original.FreeMap();  // a game file carries no map
  ScopedCurrentFolder inside(temp.path());
  std::filesystem::create_directory(temp.path() / "MAPS");
  ASSERT_EQ(WriteGamFile(original, "first"), kResultOk);
  ASSERT_EQ(LoadGamFile(loaded, "first", false), kResultOk);
  // A game file carries no session settings: the session that loads it holds them.
  static_cast<SessionSettingsRecord&>(loaded.sessionSettings) = original.sessionSettings;
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(loaded)), "");
  ASSERT_EQ(WriteGamFile(loaded, "second"), kResultOk);

  Bytes first = TempFolder::Read(temp.path() / "MAPS" / "first.GAM");
  Bytes second = TempFolder::Read(temp.path() / "MAPS" / "second.GAM");
  // The loaded game records the checksum of the file it came from.
  EXPECT_EQ(loaded.gameState.fileChecksum, HashDwords(first.data(), first.size()));
  EXPECT_NE(loaded.gameState.fileChecksum, 0u);
  ASSERT_EQ(first.size(), second.size());
  for (Bytes* file : {&first, &second}) {
    file->replace(4, 4, 4, '\0');
    file->replace(24, 12, 12, '\0');
  }
  EXPECT_TRUE(first == second);
}

TEST_F(SavedGames, ALoadedGameIsPausedWithAFingerprintAndAHeaderReadFillsOnlyStateAndRegions) {
  original.gameState.gameSpeed = 3;
  original.sessionSettings.sessionRandom = 0;
  original.gameState.currentTick = 0;
  original.gameState.sweepRegister = 0;  // every term of the fingerprint 0
  ASSERT_EQ(WriteSavedGame(original, "paused", Folder()), kResultOk);
  ASSERT_EQ(LoadSavedGame(loaded, "paused", Folder()), kResultOk);
  EXPECT_EQ(loaded.gameState.gameSpeed, 0);
  EXPECT_NE(loaded.saveHeader.fingerprint, 0u);
  // The saved game's digest, which the session log gives at a save and a load, reads the speed as
  // the load leaves it: a save made while the clock runs matches its reload.
  original.gameState.clockFlags |= clock_flags::kTopSpeedSinglePlayer;
  EXPECT_EQ(BuildWorldDigest(original, DigestScope::kSavedGame).Hash(),
            BuildWorldDigest(loaded, DigestScope::kSavedGame).Hash());
  EXPECT_NE(BuildWorldDigest(original).Hash(), BuildWorldDigest(loaded).Hash());

  CWorld listed;
  ASSERT_EQ(ReadSaveHeader(listed, "paused", Folder()), kResultOk);
  EXPECT_STREQ(listed.gameState.scenarioName, "Sample");
  EXPECT_EQ(listed.HighestSlot(), 2);
  EXPECT_EQ(listed.PlayerRegion(2)->name, "Borrowen");
  EXPECT_EQ(listed.UnitCount(), 0u);
  EXPECT_EQ(listed.map.CellCount(), 0u);
  EXPECT_EQ(listed.FindLoanById(sample_world::kLoanId), nullptr);
  EXPECT_EQ(listed.commandQueue.Count(), 0);
}

TEST_F(SavedGames, AMultiplayerSaveGoesUnderMultiplayerAndASingleGameBesideIt) {
  RecordingGameShellPort shell;
  shell.saveFolder = Folder();
  original.SetPort(&shell);
  original.Net().multiplayer = true;
  const std::string name = MultiplayerSaveName(original);
  SaveMultiplayerGame(original, false);  // paused: saved in the immediate pass
  original.Net().multiplayer = false;
  EXPECT_EQ(WriteSavedGame(original, "single"), kResultOk);
  original.SetPort(nullptr);

  EXPECT_EQ(name.rfind("MPSAVE-Sample-", 0), 0u) << name;
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Multiplayer" / (name + ".SAV")));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "single.SAV"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Sample.SAV"));
}

TEST_F(SavedGames, AFailedWriteLeavesTheOlderSaveWhole) {
  ASSERT_EQ(WriteSavedGame(original, "kept", Folder()), kResultOk);
  const Bytes before = Read("kept");
  // A file-size limit makes every write past 4 KiB fail, whoever runs the test.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limited);
  original.gameState.currentTick += 1000;
  const ResultCode result = WriteSavedGame(original, "kept", Folder());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(result, kResultFail);
  EXPECT_TRUE(Read("kept") == before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SavedGames, ASaveFolderThatCannotBeMadeOrWrittenIsReported) {
  temp.Write("blocked", "a file where the folder should be");
  EXPECT_EQ(WriteSavedGame(original, "game", temp.path().string() + "/blocked/"), kResultFail);
  if (geteuid() != 0) {  // permissions do not bind the superuser
    const auto readOnly = temp.path() / "readonly";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(WriteSavedGame(original, "game", readOnly.string() + "/"), kResultFail);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
  }
}

TEST_F(SavedGames, AScenariosSavedGameSectionContinuesTheGameFromTheCache) {
  ScopedCurrentFolder inside(temp.path());
  ASSERT_EQ(WriteSavedGame(original, "cached", kSavedGameCacheFolder), kResultOk);
  // The scenario's session goes on with its own settings.
  SessionSettingsRecord& session = World().sessionSettings;
  const SessionSettingsRecord before = session;
  session = original.sessionSettings;
  ProgramSimulationTargets().startSavedGame("cached");
  EXPECT_EQ(FirstDifference(BuildWorldDigest(original), BuildWorldDigest(World())), "");
  World().Reset();
  session = before;
}

}  // namespace saved_game_test
