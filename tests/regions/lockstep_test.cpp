// The lockstep check: one game on two machines, commands of every group (system codes and payloads
// included, arguments in and out of range) posted on both from several threads; after every tick
// both machines' world digests must be equal, and a planted difference must be found and named,
// whether in a record, a hex chain, a schedule list, the session block or the last row of a table;
// and a command posted just before a day reaches the peer late yet runs before that day.
// Run it under ThreadSanitizer (-DVT_SANITIZER=thread) to check the working-copy protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "support/economy_world.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_command.h"

namespace lockstep_test {

constexpr int kRegions = 4;
constexpr int kRounds = kSanitizerTree ? 60 : 250;  // every tick's digest of the whole tables is slow under a sanitizer
constexpr int kPostsPerThread = 4;
constexpr uint32_t kUnitIds[] = {0x01800001, 0x01800002, 0x02800001};
constexpr uint32_t kOwnCells[] = {9, 18};  // (1, 1) of region 1, (2, 2) of region 2
const char* const kPlaceNames[] = {"Aven", "Kessel", "Port Dorran"};

// Commands of every group, with arguments in and out of their ranges.
class CommandStream {
 public:
  explicit CommandStream(uint32_t seed) : random_(seed) {}

  std::unique_ptr<CGameCommand> Next(CWorld& world, int region) {
    static const std::vector<uint32_t> codes = [] {
      std::vector<uint32_t> all;
      for (uint32_t code = 0; code < 400; ++code)
        if (GroupOfCommand(code) == CommandGroup::kRegionState) all.push_back(code);
      for (uint32_t code = 336; code <= 358; ++code)
        if (code != 340 && code != 355) all.push_back(code);  // every order setter
      for (uint32_t code : {30u,  31u,  186u, 80u,  176u, 177u, 182u, 183u, 187u, 272u,    274u,    275u,
                            276u, 277u, 384u, 356u, 356u, 288u, 289u, 291u, 292u, 293u,    294u,    295u,
                            296u, 297u, 299u, 300u, 302u, 304u, 304u, 143u, 999u, 0x8001u, 0x8002u, 0x8003u})
        all.push_back(code);
      return all;
    }();
    auto command = CGameCommand::Init(world, codes[Pick(codes.size())], region);
    GameCommandRecord& rec = command->rec;
    rec.arg0 = Pick(4) == 0 ? static_cast<uint32_t>(random_()) : (Pick(3) << 16 | Pick(3));
    rec.arg1 = Argument();
    rec.arg2 = Argument();
    rec.arg3 = Argument();
    if (GroupOfCommand(rec.code) == CommandGroup::kUnit) rec.arg1 = static_cast<int32_t>(kUnitIds[Pick(3)]);
    if (rec.code == command_code::kSetHexPlaceName) {
      const std::string name = kPlaceNames[Pick(3)];
      command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
    }
    if (rec.code == command_code::kCompareSyncChecksums) command->SetPayload(std::vector<uint8_t>(Pick(40), 7));
    // Statuses that keep the region in play, so that its posts are not refused.
    if (rec.code == command_code::kSetRegionStatus) rec.arg1 = 2 + static_cast<int32_t>(Pick(2));
    return command;
  }

 private:
  uint32_t Pick(size_t count) { return static_cast<uint32_t>(random_() % count); }
  // Mostly small indexes (some out of range), sometimes whole words such as float bits.
  int32_t Argument() {
    switch (Pick(4)) {
      case 0:
        return static_cast<int32_t>(random_());
      case 1:
        return static_cast<int32_t>(Pick(40)) - 4;
      default:
        return static_cast<int32_t>(Pick(12));
    }
  }
  std::mt19937 random_;
};

std::unique_ptr<CGameCommand> NameCommand(CWorld& world, int region, uint32_t hex, const std::string& name) {
  auto command = CGameCommand::Init(world, command_code::kSetHexPlaceName, region);
  command->rec.arg0 = hex;
  command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
  return command;
}

void AddUnits(CWorld& world) {
  world.map.Cell(kOwnCells[0])->owner = 1;
  world.map.Cell(kOwnCells[1])->owner = 2;
  AddCommandUnit(world, kUnitIds[0], 1, kOwnCells[0], 6);
  CUnitList* ground = AddCommandUnit(world, kUnitIds[1], 1, kOwnCells[0], 0);
  AddCommandUnit(world, kUnitIds[2], 2, kOwnCells[1], 6);
  world.schedules.List(0, 1, 0)->Add(*ground);
}

// Each plant undoes itself when run again.
void ToggleOnChain(CWorld& world) {
  CUnitList& unit = *world.FindUnitById(kUnitIds[1]);
  if (unit.chainCell >= 0)
    world.RemoveUnitFromHex(kOwnCells[0], unit);
  else
    world.InsertUnitOnHex(kOwnCells[0], unit);
}

void ToggleInScheduleList(CWorld& world) {
  CUnitList& unit = *world.FindUnitById(kUnitIds[1]);
  UnitScheduleList& list = *world.schedules.List(0, 1, 0);
  if (unit.scheduleEntry != nullptr)
    list.Remove(unit);
  else
    list.AddAt(unit, 1);
}

class Lockstep : public ::testing::Test {
 protected:
  Lockstep() : pair(kRegions, 1000) {
    AddUnits(pair.host());
    AddUnits(pair.peer());
  }

  // One round: the host's window thread posts for its region, its AI thread for regions 3 and 4, and
  // the peer's window thread for the peer's region, all at once; then one tick.
  std::string Round(uint32_t tick, int perThread) {
    std::vector<std::thread> posters;
    const auto post = [perThread](CWorld& world, CommandStream& stream, std::vector<int> regions) {
      for (int i = 0; i < perThread; ++i) {
        const int region = regions[static_cast<size_t>(i) % regions.size()];
        EXPECT_TRUE(CGameCommand::Post(world, stream.Next(world, region), true));
      }
    };
    posters.emplace_back(post, std::ref(pair.host()), std::ref(hostWindow), std::vector<int>{1});
    posters.emplace_back(post, std::ref(pair.host()), std::ref(hostAi), std::vector<int>{3, 4});
    posters.emplace_back(post, std::ref(pair.peer()), std::ref(peerWindow), std::vector<int>{2});
    for (std::thread& poster : posters) poster.join();
    return pair.RunTicksTo(tick);
  }

  LockstepPair pair;
  CommandStream hostWindow{7};
  CommandStream hostAi{11};
  CommandStream peerWindow{13};
};

TEST_F(Lockstep, ThousandsOfCommandsFromBothMachinesKeepTheDigestsEqualAfterEveryTick) {
  uint32_t tick = 1000;
  for (int round = 0; round < kRounds; ++round) ASSERT_EQ(Round(++tick, kPostsPerThread), "");
  // Each player names a hex of its own: the name must reach the other machine too.
  ASSERT_TRUE(CGameCommand::Post(pair.host(), NameCommand(pair.host(), 1, 0x00010001, "Aven"), true));
  ASSERT_TRUE(CGameCommand::Post(pair.peer(), NameCommand(pair.peer(), 2, 0x00020002, "Kessel"), true));
  ASSERT_EQ(pair.RunTicksTo(tick + kTestTickWindow + 1), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->commandQueue.Count(), 0);
    for (int region = 1; region <= kRegions; ++region) EXPECT_EQ(world->PlayerRegion(region)->outstandingChanges, 0);
    // Both machines named the hexes of both players.
    EXPECT_STREQ(world->PlaceName(world->map.Cell(kOwnCells[0])->placeName), "Aven");
    EXPECT_STREQ(world->PlaceName(world->map.Cell(kOwnCells[1])->placeName), "Kessel");
  }
  EXPECT_EQ(pair.peer().PlayerRegion(1)->commandSequence, pair.host().PlayerRegion(1)->commandSequence);
  // Those posted by the peer's player (and its name), and the answers to declarations of war on region 2.
  EXPECT_EQ(pair.host().PlayerRegion(2)->commandSequence, pair.peer().PlayerRegion(2)->commandSequence);
  EXPECT_GE(pair.host().PlayerRegion(2)->commandSequence, static_cast<uint32_t>(kRounds * kPostsPerThread + 1));
  // The confirmed copies did change.
  EXPECT_NE(std::memcmp(&pair.host().PlayerRegion(1)->confirmed, &pair.host().PlayerRegion(3)->confirmed,
                        sizeof(RegionState)),
            0);
}

TEST_F(Lockstep, TwoPostingThreadsAndTwoClocksStayInStep) {
  pair.StartClocks();
  std::vector<std::thread> posters;
  for (int region : {1, 3}) {
    posters.emplace_back([this, region] {
      CommandStream stream(static_cast<uint32_t>(region) * 101);
      for (int i = 0; i < 1500; ++i) {
        CGameCommand::Post(pair.host(), stream.Next(pair.host(), region), true);
        if (i % 16 == 0) std::this_thread::yield();
      }
    });
  }
  for (std::thread& poster : posters) poster.join();
  pair.FinishClocks();
  EXPECT_EQ(pair.host().commandQueue.Count(), 0);
  EXPECT_EQ(pair.peer().commandQueue.Count(), 0);
  EXPECT_EQ(pair.peer().PlayerRegion(1)->commandSequence, 1500u);
  EXPECT_EQ(pair.DigestDifference(), "");
}

// Command 128 posted on the host just before each of four day boundaries reaches the peer 1 to 23
// ticks late. With the session's tick window every machine runs it at its due tick, before the day;
// with the game state's window at 0 (as it stood before the session start filled it) the host runs
// it at the next tick, and the peer, which has run that tick when the command arrives, refuses it
// and reports a sync failure at once (its session log, the chat line, the pause) instead of running
// it late in silence.
TEST(LateDelivery, ACommandPostedJustBeforeADayRunsAtItsDueTickOnBothMachines) {
  constexpr uint32_t kDayTicks = 8;
  for (const uint32_t gameWindow : {kDefaultTickWindow, 0u}) {
    LockstepPair pair([](CWorld& world) { BuildEconomyWorld(world); }, kDefaultTickWindow, 5);
    for (CWorld* world : {&pair.host(), &pair.peer()}) world->gameState.tickWindow = gameWindow;
    pair.tickWork = [](CWorld& world, uint32_t tick) {
      if (tick % kDayTicks != 0) return;
      const ScopedGameFloatMode floatMode;
      StepEconomyDay(world);
    };
    std::string difference;
    for (uint32_t day = 1; day <= 4 && difference.empty(); ++day) {
      difference = pair.RunTicksTo(day * kDayTicks - 1);
      auto command = CGameCommand::Init(pair.host(), command_code::kSetDefcon, LockstepPair::kHostRegion);
      command->rec.arg1 = static_cast<int32_t>(2 + day % 2);  // the regions start at 1
      ASSERT_TRUE(CGameCommand::Post(pair.host(), std::move(command), true));
    }
    if (difference.empty()) difference = pair.RunTicksTo(5 * kDayTicks + kDefaultTickWindow);
    if (gameWindow != 0) {
      EXPECT_EQ(difference, "");
    } else {
      EXPECT_EQ(difference.rfind("tick 8: ", 0), 0u) << "the host ran it at tick 8, the peer not: " << difference;
      // On until it has arrived, a tick at a time: a run stops at the tick of a difference.
      for (uint32_t tick = 9; tick <= 8 + DeliverySchedule::LatestDelayFor(kDefaultTickWindow); ++tick)
        pair.RunTicksTo(tick);
      EXPECT_NE(pair.DigestDifference(), "") << "the peer never ran it";
      const auto& peerPort = static_cast<const RecordingGameShellPort&>(pair.peer().Port());
      const std::vector<std::string> log = peerPort.CallsOf("WriteLogLine");
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Sync Error - Late Command - From Player 1, Command 128, Due Tick ") != std::string::npos;
      })) << ::testing::PrintToString(log);
      const std::vector<std::string> chat = peerPort.CallsOf("SendChatLine");
      ASSERT_FALSE(chat.empty());  // a line for each late command (the loop posts a second one)
      for (const std::string& line : chat) EXPECT_NE(line.find("Sync Error - Game Paused."), std::string::npos);
      EXPECT_EQ(pair.peer().gameState.gameSpeed, 0);
    }
  }
}

struct PlantedDifference {
  const char* what;
  void (*plant)(CWorld& world);
  const char* named;
};

class LockstepPlanted : public Lockstep, public ::testing::WithParamInterface<PlantedDifference> {};

TEST_P(LockstepPlanted, OneChangedByteOnEitherMachineIsFoundAndNamed) {
  uint32_t tick = 1000;
  for (int round = 0; round < 5; ++round) ASSERT_EQ(Round(++tick, 3), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    ASSERT_EQ(pair.DigestDifference(), "");
    GetParam().plant(*world);
    EXPECT_NE(pair.DigestDifference().find(GetParam().named), std::string::npos) << pair.DigestDifference();
    GetParam().plant(*world);  // the change undone
  }
}

INSTANTIATE_TEST_SUITE_P(
    Planted, LockstepPlanted,
    ::testing::Values(
        PlantedDifference{"region",
                          [](CWorld& w) { reinterpret_cast<uint8_t*>(&w.PlayerRegion(3)->confirmed)[40] ^= 1; },
                          "region 3: confirmed copy"},
        PlantedDifference{"hex", [](CWorld& w) { w.map.Cell(20)->owner ^= 4; }, "hex 20: owner"},
        PlantedDifference{
            "unit", [](CWorld& w) { reinterpret_cast<uint8_t*>(&w.FindUnitById(kUnitIds[2])->rec.strength)[0] ^= 1; },
            "unit 2: strength"},
        PlantedDifference{"game state", [](CWorld& w) { w.gameState.currentDay ^= 1; }, "game state 0: current day"},
        PlantedDifference{"hex chain", ToggleOnChain, "hex chain "},
        PlantedDifference{"schedule list", ToggleInScheduleList, ": schedule place"},
        PlantedDifference{"session random", [](CWorld& w) { w.sessionSettings.sessionRandom ^= 1; },
                          "session settings 0: session random number"},
        PlantedDifference{"option flags", [](CWorld& w) { w.sessionSettings.optionFlags ^= 0x400000; },
                          "session settings 0: option flags"},
        PlantedDifference{"random events", [](CWorld& w) { w.sessionSettings.randomEvents ^= 1; },
                          "session settings 0: random events"},
        PlantedDifference{"victory type", [](CWorld& w) { w.sessionSettings.victoryType ^= 1; },
                          "session settings 0: victory type"},
        PlantedDifference{"map information", [](CWorld& w) { w.mapInfo.player ^= 1; }, "map information 0: player"},
        PlantedDifference{"last unit type", [](CWorld& w) { w.unitTypes.back().strength ^= 1; }, "unit type 21999"},
        PlantedDifference{"last leader", [](CWorld& w) { w.leaders.back().status ^= 1; }, "leader 2399"},
        PlantedDifference{
            "last technology",
            [](CWorld& w) { reinterpret_cast<uint8_t*>(&static_cast<StoredTech&>(w.techs.back()))[40] ^= 1; },
            "technology 2047"}),
    [](const ::testing::TestParamInfo<PlantedDifference>& info) {
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

}  // namespace lockstep_test
