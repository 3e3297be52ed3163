// A game begun on the project's sample world, as the menu begins it: the scenario loads, the session
// is set up and started, and the first day runs on the calling (window) thread. Then the game runs
// two days on its threads, is saved and left (every thread joined), and the save loads into a fresh
// world that continues as a twin that never saved does. Two machines of one session set up equal
// worlds whatever their local players. Bad input starts no thread.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>

#include "data/game_options.h"
#include "platform/message_pump.h"
#include "platform/session_log.h"
#include "sim/clock_settings.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/game_files.h"
#include "sim/game_session.h"
#include "sim/saved_game_load.h"
#include "sim/simulation_sections.h"
#include "support/eventually.h"
#include "support/manual_clock_machine.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "support/threading_game_shell_port.h"
#include "units/unit_schedule_rebuild.h"
#include "world/order_definition.h"
#include "world/picture_record.h"
#include "world/region.h"
#include "world/saved_game.h"
#include "world/session_settings.h"
#include "world/simulation_tables.h"
#include "world/sys_command.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace game_begin_test {

constexpr int kAttackOrder = 9;  // the sample scenario's attack on one unit

using namespace std::chrono_literals;

constexpr int32_t kTopSpeed = 100000;  // ticks per second: the clock runs as fast as it goes
constexpr int kSampleThreads = 9;      // the simulation thread and an AI thread for each slot 0..7

void NameGame(CWorld& world, const std::string& name) {
  std::memset(world.mapInfo.mapName, 0, sizeof world.mapInfo.mapName);
  std::memcpy(world.mapInfo.mapName, name.data(), std::min(name.size(), sizeof world.mapInfo.mapName - 1));
}

// Runs the rest of the current day by calls, as the simulation thread would, and ends it.
void FinishTheDayByCalls(CWorld& world) {
  const ScopedGameFloatMode floatMode;
  ManualClockMachine machine;
  ClockSettings settings;
  settings.pacing = false;
  GameClock clock(world, machine, settings, ProgramClockSteps());
  ASSERT_EQ(clock.RunDayTicks(), ClockExit::kDone);
  clock.FinishDay();
}

class GameBegin : public ::testing::Test {
 protected:
  ~GameBegin() override { platform::MainPump().Reset(); }

  // A new game of the sample begun on `world`, saving into the fixture's folder, its session's
  // threads stopped.
  void BeginTheSample(CWorld& world, RecordingGameShellPort& port) {
    port.saveFolder = saves.path().string() + "/";
    world.SetPort(&port);
    NameGame(world, "Marrowsea");
    ASSERT_GE(BeginGame(world, false).result, 0);
    port.StopSessionThreads();
  }
  // The game saved as `name` in the fixture's folder started on `loaded`.
  ResultCode StartTheSave(CWorld& loaded, RecordingGameShellPort& port, const char* name) {
    port.saveFolder = saves.path().string() + "/";
    loaded.SetPort(&port);
    return StartGameFromFile(loaded, name);
  }

  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  TempFolder saves;
};

TEST_F(GameBegin, ANewGameRunsItsFirstDayRunsOnItsThreadsSavesLeavesAndContinuesFromItsSave) {
  CWorld world;
  ThreadingGameShellPort port;
  world.SetPort(&port);
  NameGame(world, "Marrowsea");

  const ::GameBegin begun = BeginGame(world, false);
  ASSERT_GE(begun.result, 0);
  ASSERT_NE(world.localRegion, nullptr);
  EXPECT_EQ(world.gameState.batchCounter, 1u) << "the first day's after-batch step";
  for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
    const CRegion* region = world.PlayerRegion(slot);
    if (!RegionIsActive(region, false)) continue;
    SCOPED_TRACE(slot);
    EXPECT_NE(region->confirmed.baseHexes[0], 0u) << "a ground base, the capital at least";
    EXPECT_EQ(region->working.baseHexes[0], region->confirmed.baseHexes[0]);
    // Every region's cabinet is appointed, the computer players' as the local player's.
    for (const SettingRow& post : region->confirmed.settingRows) {
      EXPECT_EQ(post.filled, 1);
      EXPECT_NE(post.standing, 0);
    }
  }
  uint32_t bankLoans = 0;
  world.ForEachLoan([&](CLoans& loan) { bankLoans += loan.rec.creditor == 0 ? 1 : 0; });
  EXPECT_GT(bankLoans, 0u) << "the first day's initial debt loans";
  EXPECT_EQ(bankLoans % 12, 0u);
  EXPECT_EQ(port.ThreadsAlive(), kSampleThreads);
  EXPECT_EQ(port.CallsOf("ClearChatLog").size(), 1u) << "the session starts with an empty chat log";
  uint32_t filed = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    filed += unit.scheduleEntry != nullptr ? 1 : 0;
    return true;
  });
  EXPECT_GT(filed, 0u) << "the session start files the units in their schedule lists";

  // Two more days at the top speed on the session's threads, then the game is left.
  const uint32_t firstDay = world.gameState.currentDay;
  world.clockGate.StoreSpeed(world.gameState, kTopSpeed);
  ASSERT_TRUE(Eventually([&] { return std::atomic_ref<uint32_t>(world.gameState.currentDay).load() >= firstDay + 2; }));
  world.clockGate.StoreSpeed(world.gameState, 0);
  port.StopSessionThreads();
  EXPECT_EQ(port.ThreadsAlive(), 0);
  EXPECT_EQ(port.ThreadsEnded(), kSampleThreads) << "every thread returned and was joined";

  const std::string folder = saves.path().string() + "/";
  ASSERT_EQ(WriteSavedGame(world, "Continued", folder), kResultOk);
  CWorld loaded;
  ASSERT_EQ(LoadSavedGame(loaded, "Continued", folder), kResultOk);
  loaded.mapInfo = world.mapInfo;  // the session holds it, not the save
  FileUnscheduledUnits(loaded);    // as the loaded game's session start does
  EXPECT_EQ(FirstDifference(BuildWorldDigest(world), BuildWorldDigest(loaded)), "");

  FinishTheDayByCalls(world);
  FinishTheDayByCalls(loaded);
  EXPECT_EQ(loaded.gameState.currentDay, world.gameState.currentDay);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(world), BuildWorldDigest(loaded)), "");
  world.SetPort(nullptr);
}

// A machine of a multiplayer session playing the region of network slot `netSlot`.
struct SessionMachine {
  explicit SessionMachine(uint32_t sessionRandom, int netSlot) {
    role.multiplayer = true;
    role.isHost = netSlot == 0;
    role.localSlot = netSlot;
    world.net = &role;
    world.netSlots[0].region = 1;
    world.netSlots[1].region = 3;
    world.sessionSettings.sessionRandom = sessionRandom;
    NameGame(world, "Marrowsea");
  }
  CWorld world;
  NetworkRole role;
};

TEST_F(GameBegin, MachinesOfOneSessionSetUpEqualWorldsWhateverTheirLocalPlayers) {
  SessionMachine host(0xC0FFEE, 0);
  SessionMachine client(0xC0FFEE, 1);
  SessionMachine otherSession(0xC0FFEF, 1);
  for (SessionMachine* machine : {&host, &client, &otherSession}) ASSERT_GE(BeginGame(machine->world, false).result, 0);
  EXPECT_EQ(host.world.gameState.localSlot, 1);
  EXPECT_EQ(client.world.gameState.localSlot, 3);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(host.world), BuildWorldDigest(client.world)), "");

  EXPECT_EQ(otherSession.world.sessionSettings.sessionRandom, 0xC0FFEFu) << "the scenario keeps the session's number";
  EXPECT_NE(BuildWorldDigest(host.world).Hash(), BuildWorldDigest(otherSession.world).Hash());
  bool drawsDiffer = false;
  for (int slot = 1; slot <= host.world.HighestSlot(); ++slot)
    drawsDiffer |= std::memcmp(host.world.PlayerRegion(slot)->startDraws,
                               otherSession.world.PlayerRegion(slot)->startDraws, 3) != 0;
  EXPECT_TRUE(drawsDiffer) << "another session draws other start bytes";
}

TEST_F(GameBegin, ANetworkBeginClosesTheSessionToJoinersAndColoursTheBlocLeaders) {
  SessionMachine host(0xC0FFEE, 0);
  RecordingGameShellPort port;
  host.world.SetPort(&port);
  ASSERT_GE(BeginGame(host.world, false).result, 0);
  EXPECT_EQ(port.CallsOf("CloseSessionToJoiners").size(), 1u);
  // The sample scenario names regions 10 and 60 as its bloc leaders.
  const CRegion* first = host.world.FindRegionById(10);
  const CRegion* second = host.world.FindRegionById(60);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(host.world.gameState.blocLeaderSlots[0], first->regionNumber);
  EXPECT_EQ(host.world.gameState.blocLeaderSlots[1], second->regionNumber);
  EXPECT_EQ(first->mapColour, 0xFF0000FFu);
  EXPECT_EQ(second->mapColour, 0xFFFF0000u);
  host.world.SetPort(nullptr);

  CWorld single;
  RecordingGameShellPort singlePort;
  single.SetPort(&singlePort);
  NameGame(single, "Marrowsea");
  ASSERT_GE(BeginGame(single, false).result, 0);
  EXPECT_TRUE(singlePort.CallsOf("CloseSessionToJoiners").empty()) << "no network session to close";
  single.SetPort(nullptr);
}

// Every build computes the same game: the tutorial's saved game (content "Cache\\Ashveil", saved
// before its first day), begun as the tutorial begins it and run through one day of the clock,
// gives this digest in the release and the sanitizer builds alike, whatever the optimisation or the
// compiler. A change of what a day computes changes it: the failure prints the new value.
constexpr uint64_t kTutorialDayDigest = 0xa0619b3a9df9aef4ull;

TEST_F(GameBegin, TheTutorialGamesFirstDayGivesOneDigestInEveryBuild) {
  CWorld world;  // the null port: no thread starts
  NameSavedGameToLoad(world, "Ashveil");
  ASSERT_GE(BeginGame(world, false, "Cache\\").result, 0);
  FinishTheDayByCalls(world);
  const uint64_t digest = BuildWorldDigest(world).Hash();
  EXPECT_EQ(digest, kTutorialDayDigest) << "0x" << std::hex << digest;
}

// The session log names the world's digest as a game is saved and as it is loaded again, so that a
// reload can be checked against its save from outside the program. The automatic save takes the
// digest along its walk of the game and writes the file beside the game: its line comes once the file
// is written, and names the digest a save made at once would.
TEST_F(GameBegin, ASavedAndReloadedGameLogsOneDigest) {
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "automatic save" : "save at once");
    CWorld world;
    RecordingGameShellPort port;
    BeginTheSample(world, port);
    if (HasFatalFailure()) return;
    const uint64_t before = WorldDigestHash(world, DigestScope::kSavedGame);
    ASSERT_EQ(SaveGameAs(world, "Logged", automatic), kResultOk);
    world.savedGameWriter.Finish();
    EXPECT_EQ(WorldDigestHash(world, DigestScope::kSavedGame), before) << "the save changed the game";

    CWorld loaded;
    RecordingGameShellPort loadedPort;
    ASSERT_GE(StartTheSave(loaded, loadedPort, "Logged"), 0);
    loadedPort.StopSessionThreads();
    const auto digestLine = [](const RecordingGameShellPort& p, const std::string& start) {
      for (const std::string& line : p.CallsOf("WriteLogLine"))
        if (line.find(start) != std::string::npos) return line.substr(line.find("digest"));
      return std::string("none");
    };
    char expected[40];
    std::snprintf(expected, sizeof expected, "digest %016llx\n", static_cast<unsigned long long>(before));
    EXPECT_TRUE(digestLine(port, "Saved \"Logged\"").starts_with(expected)) << digestLine(port, "Saved \"Logged\"");
    EXPECT_EQ(digestLine(port, "Saved \"Logged\""), digestLine(loadedPort, "Loaded \"Logged\""));
    world.SetPort(nullptr);
    loaded.SetPort(nullptr);
  }
}

// An automatic save that cannot be written (its folder cannot be made) is traced on the writer's
// thread and logs no digest; the game goes on.
TEST_F(GameBegin, AnAutomaticSaveThatCannotBeWrittenIsTracedAndLogsNoDigest) {
  CWorld world;
  RecordingGameShellPort port;
  const std::filesystem::path blocker = saves.path() / "a file";
  std::ofstream(blocker) << "not a folder";
  port.saveFolder = blocker.string() + "/";
  world.SetPort(&port);
  NameGame(world, "Marrowsea");
  ASSERT_GE(BeginGame(world, false).result, 0);
  port.StopSessionThreads();
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveGameAs(world, "Blocked", true), kResultOk);  // taken; the write comes later
  world.savedGameWriter.Finish();
  const std::string traced = testing::internal::GetCapturedStderr();
  EXPECT_NE(traced.find("\"Blocked\" could not be written"), std::string::npos) << traced;
  for (const std::string& line : port.CallsOf("WriteLogLine")) EXPECT_EQ(line.find("Saved"), std::string::npos) << line;
  world.SetPort(nullptr);
}

// A program that loads a saved game without having read its scenario (the lobby's first pick) still
// has the scenario's order kinds and its computer players' tables: the save carries none, and
// without them no order has work or aim, and no computer player buys a unit or sends one where its
// own requests ask.
TEST_F(GameBegin, ALoadedGameHasItsScenariosOrderKindsAndAiTables) {
  CWorld world;
  RecordingGameShellPort port;
  BeginTheSample(world, port);
  if (HasFatalFailure()) return;
  ASSERT_EQ(SaveGameAs(world, "Orders", false), kResultOk);
  SimulationTables& tables = SimTables();
  const std::vector<OrderDefinition> begun = tables.orders;
  const std::vector<BuildSequenceRow> sequences = tables.buildSequences;
  const std::vector<AiRequestResponseRow> responses = tables.aiRequestResponses;
  const std::vector<AiWeightRow> weightings = tables.unitWeightings;
  auto sameRows = [](const auto& a, const auto& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
  };
  auto empty = [&](const auto& rows) { return sameRows(rows, std::remove_cvref_t<decltype(rows)>(rows.size())); };
  ASSERT_NE(begun[kAttackOrder].orderWord, 0u);
  ASSERT_FALSE(empty(sequences) || empty(responses) || empty(weightings));

  tables.Clear();  // a program just started
  CWorld loaded;
  RecordingGameShellPort loadedPort;
  const ResultCode result = StartTheSave(loaded, loadedPort, "Orders");
  const std::vector<OrderDefinition> read = tables.orders;
  const std::vector<BuildSequenceRow> sequencesRead = tables.buildSequences;
  const std::vector<AiRequestResponseRow> responsesRead = tables.aiRequestResponses;
  const std::vector<AiWeightRow> weightingsRead = tables.unitWeightings;
  tables.orders = begun;
  tables.buildSequences = sequences;
  tables.aiRequestResponses = responses;
  tables.unitWeightings = weightings;
  ASSERT_GE(result, 0);
  loadedPort.StopSessionThreads();
  for (int kind = 0; kind < kOrderDefinitionCount; ++kind) {
    EXPECT_EQ(read[kind].name, begun[kind].name) << kind;
    EXPECT_EQ(read[kind].orderWord, begun[kind].orderWord) << kind;
  }
  EXPECT_TRUE(sameRows(sequencesRead, sequences));
  EXPECT_TRUE(sameRows(responsesRead, responses));
  EXPECT_TRUE(sameRows(weightingsRead, weightings));
  world.SetPort(nullptr);
  loaded.SetPort(nullptr);
}

// What the map of a loaded game reads beside the digested world: the pictures its units draw with
// (a save carries none: they come from the scenario the game began from, its textures registered
// by the program's hook) and this machine's sight under fog of war (a save carries no grid).
TEST_F(GameBegin, ALoadedGameHasThePicturesAndTheSightOfTheGameSaved) {
  CWorld world;
  RecordingGameShellPort port;
  port.saveFolder = saves.path().string() + "/";
  world.SetPort(&port);
  NameGame(world, "Marrowsea");
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  ASSERT_GE(BeginGame(world, false).result, 0);
  port.StopSessionThreads();
  ASSERT_EQ(SaveGameAs(world, "Seen", false), kResultOk);

  int registered = 0;
  SimulationSectionTargets& program = ProgramSimulationTargets();
  const auto kept = program.registerPictureTextures;
  program.registerPictureTextures = [&](PictureRecord&) { ++registered; };
  CWorld loaded;
  RecordingGameShellPort loadedPort;
  const ResultCode result = StartTheSave(loaded, loadedPort, "Seen");
  program.registerPictureTextures = kept;
  ASSERT_GE(result, 0);
  loadedPort.StopSessionThreads();

  int pictures = 0;
  for (size_t n = 0; n < world.pictures.size(); ++n) {
    const PictureRecord& saved = world.pictures[n];
    const PictureRecord& read = loaded.pictures[n];
    if (saved.meshNames[0].empty()) continue;
    ++pictures;
    EXPECT_EQ(read.meshNames, saved.meshNames) << "picture " << n;
    EXPECT_EQ(std::memcmp(static_cast<const StoredPicture*>(&read), static_cast<const StoredPicture*>(&saved),
                          offsetof(StoredPicture, meshSlots)),
              0)
        << "picture " << n;
    EXPECT_FLOAT_EQ(read.scale, saved.scale) << "picture " << n;
  }
  EXPECT_GT(pictures, 0) << "the sample's units have pictures";
  EXPECT_EQ(registered, pictures);

  ASSERT_EQ(world.fogOfWarHexes.size(), world.map.CellCount());
  EXPECT_EQ(loaded.fogOfWarHexes, world.fogOfWarHexes) << "the local region's sight of its hexes";
  world.SetPort(nullptr);
  loaded.SetPort(nullptr);
}

TEST_F(GameBegin, ASavedGameAlreadyDecidedStartsNoSession) {
  CWorld world;
  NameGame(world, "Marrowsea");
  ASSERT_GE(BeginGame(world, false).result, 0);
  world.gameState.fileFlags |= game_file_flags::kGameDecided;
  const std::string folder = saves.path().string() + "/";
  ASSERT_EQ(WriteSavedGame(world, "Decided", folder), kResultOk);

  CWorld decided;
  RecordingGameShellPort port;
  decided.SetPort(&port);
  const ScopedCurrentFolder inSaves(saves.path());
  NameGame(decided, "Decided");
  decided.mapInfo.flags |= map_info_flags::kLoadSavedGame;
  const ::GameBegin begun = BeginGame(decided, false);
  EXPECT_GE(begun.result, 0);
  EXPECT_TRUE(begun.decided);
  EXPECT_TRUE(port.CallsOf("StartSimulationThread").empty());
  EXPECT_TRUE(port.CallsOf("StartAiThread").empty());
  decided.SetPort(nullptr);
}

// The log is named for the player and the nation: "LOG-<player>-<region>.log" in the save folder.
TEST_F(GameBegin, WithLoggingTheSessionLogOpensWithItsHeaderLines) {
  CWorld world;
  RecordingGameShellPort port;
  port.saveFolder = saves.path().string() + "/";
  port.playerName = "Ann";
  world.SetPort(&port);
  NameGame(world, "Marrowsea");
  uint32_t& flags = Options().flagWords[3];
  const uint32_t savedFlags = flags;
  flags |= GameOptions::kOutLogDefBit;
  const ResultCode result = BeginGame(world, false).result;
  flags = savedFlags;
  SessionLog().CloseLog(true);
  SessionLog().SetLogging(false);
  ASSERT_GE(result, 0);

  const std::string text = TempFolder::Read(saves.path() / ("LOG-Ann-" + world.localRegion->name + ".log"));
  ASSERT_FALSE(text.empty()) << "no log of the player's name in the save folder";
  EXPECT_NE(text.find("VTLOG: Log On.  VT Version 7.3.7 \n"), std::string::npos) << text;
  EXPECT_NE(text.find("VTLOG: Current Player " + std::to_string(world.gameState.localSlot) + " (" +
                      world.localRegion->name + ")\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("VTLOG: _controlfp "), std::string::npos) << text;
  world.SetPort(nullptr);
}

TEST_F(GameBegin, BadInputReturnsANegativeResultAndStartsNoThread) {
  const std::string longName(120, 'x');
  saves.Write("Damaged.SAV", std::string(3000, '\x5A'));
  struct Case {
    const char* name;
    std::string game;
    bool savedGame;
  };
  const Case cases[] = {
      {"a missing scenario", "NoSuchScenario", false},
      {"a 120-character name", longName, false},
      {"a missing saved game", "NoSuchSave", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    RecordingGameShellPort port;
    world.SetPort(&port);
    NameGame(world, c.game);
    if (c.savedGame) world.mapInfo.flags |= map_info_flags::kLoadSavedGame;
    EXPECT_LT(BeginGame(world, false).result, 0);
    EXPECT_TRUE(port.CallsOf("StartSimulationThread").empty());
    EXPECT_TRUE(port.CallsOf("StartAiThread").empty());
    EXPECT_LE(world.mapInfo.MapName().size(), 99u);
    world.SetPort(nullptr);
  }

  // A damaged save leaves the world reset; a start from a file keeps at most 99 characters.
  CWorld world;
  RecordingGameShellPort port;
  world.SetPort(&port);
  const ScopedCurrentFolder inSaves(saves.path());
  EXPECT_LT(StartGameFromFile(world, "Damaged"), 0);
  EXPECT_EQ(world.map.CellCount(), 0u);
  EXPECT_TRUE(port.CallsOf("StartSimulationThread").empty());
  EXPECT_LT(StartGameFromFile(world, longName.c_str()), 0);
  EXPECT_EQ(world.mapInfo.MapName(), longName.substr(0, 99));
  world.SetPort(nullptr);
}

}  // namespace game_begin_test

namespace game_begin_test {

TEST(GameEntry, AMultiplayerMachineSendsItsPlayerSettingsAndTickReportToThePeers) {
  CWorld world;
  RecordingGameShellPort port;
  world.SetPort(&port);
  NetworkRole role;
  world.net = &role;
  world.gameState.localSlot = 3;
  world.gameState.currentTick = 4321;
  auto local = std::make_unique<CRegion>();
  local->govType = 4;
  local->band = 2;
  local->portrait = 0x0102;
  local->attitude = 0.5f;
  world.playerSlots[3] = world.SetRegionRecord(3, std::move(local));

  AnnounceGameEntry(world);
  EXPECT_TRUE(port.Sent().empty()) << "single player: nothing to send";
  EXPECT_EQ(world.sysCommandQueue.Count(), 0);

  role.multiplayer = true;
  AnnounceGameEntry(world);
  const auto sent = port.Sent();
  ASSERT_EQ(sent.size(), 2u);
  std::string why;
  const auto settings = SysCommand::FromMessage(sent[0].message, &why);
  ASSERT_NE(settings, nullptr) << why;
  EXPECT_EQ(settings->rec.code, sys_command_code::kPlayerSettings);
  ASSERT_EQ(settings->payload.size(), 8u);
  uint32_t words[2];
  std::memcpy(words, settings->payload.data(), sizeof words);
  EXPECT_EQ(words[0], 0x01020204u) << "the local region's government type, band and portrait";
  EXPECT_EQ(words[1], std::bit_cast<uint32_t>(0.5f)) << "and its attitude";
  EXPECT_EQ(world.playerSettings[3][0], words[0]) << "kept in its slot";
  const auto report = SysCommand::FromMessage(sent[1].message, &why);
  ASSERT_NE(report, nullptr) << why;
  EXPECT_EQ(report->rec.code, sys_command_code::kReportTick);
  EXPECT_EQ(report->rec.argument, 4321u) << "the tick report reaches the peers";
  EXPECT_EQ(world.sysCommandQueue.Count(), 2) << "and both run here too";
  world.SetPort(nullptr);
}

// The settings a peer sent while this machine still loaded go into the peer's region at entry; a
// region whose settings have not come keeps its own.
TEST(GameEntry, ThePeersSettingsReceivedBeforeEntryGoIntoTheirRegions) {
  CWorld world;
  RecordingGameShellPort port;
  world.SetPort(&port);
  NetworkRole role;
  role.multiplayer = true;
  world.net = &role;
  world.gameState.localSlot = 1;
  world.gameState.highestSlot = 3;
  for (int slot = 1; slot <= 3; ++slot) {
    auto region = std::make_unique<CRegion>();
    region->regionNumber = static_cast<uint8_t>(slot);
    region->govType = 1;
    world.playerSlots[static_cast<size_t>(slot)] = world.SetRegionRecord(slot, std::move(region));
  }
  world.playerSettings[2] = {3u | 2u << 8 | 7u << 16, std::bit_cast<uint32_t>(0.9f)};
  world.playerSettingsReceived.Add(2);

  AnnounceGameEntry(world);
  const CRegion& peer = *world.PlayerRegion(2);
  EXPECT_EQ(peer.govType, 3);
  EXPECT_EQ(peer.band, 2);
  EXPECT_EQ(peer.portrait, 7);
  EXPECT_FLOAT_EQ(peer.attitude, 0.9f);
  EXPECT_EQ(world.PlayerRegion(3)->govType, 1) << "no settings came from slot 3";
  world.SetPort(nullptr);
}

}  // namespace game_begin_test
