// Leaders: heads of state and cabinet posts chosen alike on every machine of a multiplayer game.
#include <gtest/gtest.h>

#include <cstring>

#include "command_world.h"
#include "data/game_date.h"
#include "support/recording_game_shell_port.h"

namespace leaders_test {

void AddLeader(CWorld& world, int32_t status, int32_t home, int32_t race, float politics, const char* first,
               const char* second) {
  LeaderRecord& leader = world.leaders.emplace_back();
  leader.number = static_cast<uint32_t>(world.leaders.size() - 1);
  leader.status = status;
  leader.usable = 1;
  leader.homeRegion = home;
  leader.race = race;
  leader.politics = politics;
  leader.names = {first, second, "", ""};
  world.gameState.leaderCount = static_cast<uint32_t>(world.leaders.size());
}

void BuildLeaderWorld(CWorld& world, NetworkRole& stage) {
  world.net = &stage;
  BuildCommandWorld(world, 3);
  stage.multiplayer = true;
  world.gameState.currentDay = static_cast<uint32_t>(DateFromYmd(2025, 6, 1).dayNumber);
  world.leaders.clear();
  world.leaders.emplace_back();                    // entry 0 is no leader
  AddLeader(world, 1, 0, 1, 0.0f, "Ada", "Marr");  // 1: equal to 2, so it wins their tie
  AddLeader(world, 1, 0, 1, 0.0f, "Bo", "Lind");   // 2
  AddLeader(world, 1, 11, 0, 0.9f, "Cy", "Hart");  // 3: home of region id 11
  AddLeader(world, 1, 0, 2, 0.2f, "Dee", "Ross");  // 4
  for (int i = 0; i < 4; ++i) AddLeader(world, 0, 0, 1, 0.1f * static_cast<float>(i), "Min", "Ister");  // 5..8
  for (int number = 1; number <= 3; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    region.regionId = static_cast<uint16_t>(10 + number);
    region.racePrimary = 1;
    region.raceSecondary = 2;
  }
}

TEST(Leaders, InMultiplayerTwoMachinesChooseAlikeAndNoHeadIsShared) {
  NetworkRole stages[2];
  CWorld worlds[2];
  for (int m = 0; m < 2; ++m) {
    BuildLeaderWorld(worlds[m], stages[m]);
    for (int number = 1; number <= 3; ++number) worlds[m].PlayerRegion(number)->SelectLeader(worlds[m], false, nullptr);
  }
  for (int number = 1; number <= 3; ++number) {
    const CRegion& a = *worlds[0].PlayerRegion(number);
    const CRegion& b = *worlds[1].PlayerRegion(number);
    EXPECT_EQ(a.leaderIndex, b.leaderIndex);
    EXPECT_EQ(std::memcmp(&a.confirmed, &b.confirmed, sizeof(RegionState)), 0);
    EXPECT_EQ(std::memcmp(&a.working, &a.confirmed, sizeof(RegionState)), 0);
  }
  const CWorld& world = worlds[0];
  EXPECT_EQ(world.playerSlots[1]->leaderIndex, 3);  // the home leader
  EXPECT_EQ(world.playerSlots[2]->leaderIndex, 1);  // the first of two equal scores
  EXPECT_EQ(world.playerSlots[3]->leaderIndex, 2);  // 1 is taken
  EXPECT_EQ(world.playerSlots[1]->GetDisplayName(world), "AI - Cy Hart");
  // Cabinet posts: the four candidates serve every region that wants them, once per region.
  for (int number = 1; number <= 3; ++number) {
    const RegionState& state = world.playerSlots[number]->confirmed;
    EXPECT_EQ(state.settingRows[0].leaderIndex, 5u);  // politics closest to 0
    EXPECT_EQ(state.settingRows[0].standing, 10000);
    EXPECT_EQ(state.settingRows[4].leaderIndex, 0u);  // only four candidates
    EXPECT_EQ(state.settingRows[4].filled, 1);
    EXPECT_EQ(state.defaultOrderMode, 0x80000000u);
    EXPECT_EQ(state.defaultOrderSettings, 151877u);
  }
}

TEST(Leaders, WithoutAFreeLeaderTheIndexIsZeroAndNoRecordIsMarked) {
  NetworkRole stage;
  CWorld world;
  BuildLeaderWorld(world, stage);
  for (LeaderRecord& leader : world.leaders) leader.usable = 0;
  world.PlayerRegion(1)->leaderIndex = 4;
  world.PlayerRegion(1)->SelectLeader(world, false, nullptr);
  EXPECT_EQ(world.PlayerRegion(1)->leaderIndex, 0);
  for (const LeaderRecord& leader : world.leaders) EXPECT_FALSE(leader.takenBy.Any());
  EXPECT_EQ(world.PlayerRegion(1)->GetDisplayName(world), "");
  // keepHead keeps the head of state.
  world.PlayerRegion(2)->leaderIndex = 4;
  world.PlayerRegion(2)->SelectLeader(world, true, nullptr);
  EXPECT_EQ(world.PlayerRegion(2)->leaderIndex, 4);
  // A leader count beyond the table reads no record outside it.
  world.gameState.leaderCount = 100000;
  world.PlayerRegion(2)->leaderIndex = 60000;
  EXPECT_EQ(world.PlayerRegion(2)->GetDisplayName(world), "");
}

TEST(Leaders, TheNameIsTheRegionsOwnElseItsController) {
  NetworkRole stage;
  CWorld world;
  BuildLeaderWorld(world, stage);
  CRegion& region = *world.PlayerRegion(1);
  region.leaderIndex = 2;
  EXPECT_EQ(region.GetName(world), "AI - Bo Lind");
  stage.multiplayer = false;
  EXPECT_EQ(region.GetName(world), "Bo Lind");
  region.name = "Ostmark";
  EXPECT_EQ(region.GetName(world), "Ostmark");
}

// The controller's name is a player's where a player leads the region: this machine's player for its
// own region, the player of the slot that plays it in a network game; else its head of state's.
TEST(Leaders, APlayersRegionShowsThePlayersName) {
  NetworkRole stage;
  CWorld world;
  BuildLeaderWorld(world, stage);
  RecordingGameShellPort port;
  port.playerName = "Ann";
  world.SetPort(&port);
  for (int number : {1, 2}) world.PlayerRegion(number)->leaderIndex = 2;
  world.localRegion = world.PlayerRegion(1);
  stage.multiplayer = false;
  EXPECT_EQ(world.PlayerRegion(1)->GetDisplayName(world), "Ann");
  EXPECT_EQ(world.PlayerRegion(2)->GetDisplayName(world), "Bo Lind");

  stage.multiplayer = true;
  NetSlot& slot = world.netSlots[3];
  slot.state = net_slot_state::kInUse;
  slot.region = 2;
  std::strncpy(slot.name, "Cas", sizeof slot.name);
  EXPECT_EQ(world.PlayerRegion(1)->GetDisplayName(world), "Ann");
  EXPECT_EQ(world.PlayerRegion(2)->GetDisplayName(world), "Cas");
  slot.state = net_slot_state::kClosed;
  EXPECT_EQ(world.PlayerRegion(2)->GetDisplayName(world), "AI - Bo Lind");
  world.SetPort(nullptr);
}

}  // namespace leaders_test
