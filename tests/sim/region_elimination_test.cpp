// A region's end-of-day survival check (its capital falling back on the saved one, elimination, who
// is told, the offer of the conquered region) and its change of political status, on the economy
// world: three regions of 16 hexes each, every one with a capital city of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/economy_world.h"
#include "support/event_news.h"
#include "support/recording_game_shell_port.h"
#include "world/hex_cell.h"
#include "world/hex_owner.h"
#include "world/network_role.h"
#include "world/region.h"
#include "world/world.h"

namespace region_elimination_test {

constexpr int kWinOutcome = 2;
constexpr int kLossOutcome = 96;

class Elimination : public ::testing::Test {
 protected:
  Elimination() {
    BuildEconomyWorld(world, 4);  // the fourth region holds no land
    GiveCapitals(world);
    world.SetPort(&shell);
    world.net = &role;
    event_news::DefineEvents(world, {328, 334, 335, 358, 455, 757, 995, 996, 997});
    event_news::WatchAs(world, 1);
    world.gameState.batchCounter = 3;
    for (int number = 1; number <= 3; ++number) {
      CRegion& region = Region(number);
      region.StoreStatus(number == 1 ? region_status::kActiveHuman : region_status::kActiveComputer);
      SurviveTheDay(region);
      region.savedCapitalX = region.confirmed.capitalX;
      region.savedCapitalY = region.confirmed.capitalY;
    }
    Region(4).StoreStatus(region_status::kActiveComputer);
  }

  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  // What the day's map pass leaves a region that holds land and people.
  static void SurviveTheDay(CRegion& region) {
    region.dayTerritory = 16;
    region.dayHexPopulation = 1000.0f;
  }
  void Check(int number) { Region(number).CheckElimination(world, 0, kWinOutcome, kLossOutcome); }
  uint32_t CellOf(int x, int y) { return static_cast<uint32_t>(y) * world.map.Width() + static_cast<uint32_t>(x); }
  std::vector<uint32_t> News(int region) {
    std::vector<uint32_t> ids = event_news::NewsIds(world, region);
    world.news.Clear();
    return ids;
  }

  CWorld world;
  RecordingGameShellPort shell;
  NetworkRole role;
};

TEST_F(Elimination, ALandedPeopledRegionWithItsCapitalPlaysOn) {
  Check(2);
  EXPECT_EQ(Region(2).status, region_status::kActiveComputer);
  EXPECT_TRUE(News(1).empty());
  EXPECT_TRUE(shell.CallsOf("SendChatLine").empty());
}

// A capital taken or no longer a city falls back on the saved capital, with its news; without a
// saved capital to fall back on the region has no capital and is eliminated.
TEST_F(Elimination, ALostCapitalFallsBackOnTheSavedOne) {
  CRegion& region = Region(1);
  const int16_t savedX = region.savedCapitalX;
  const int16_t savedY = region.savedCapitalY;
  const uint32_t moved = CellOf(savedX + 2, savedY);  // another hex of region 1's band
  ASSERT_EQ(world.map.Cell(moved)->owner, 1);
  const struct {
    const char* name;
    bool taken;  // else a hex of its own that is no city
    std::vector<uint32_t> news;
  } cases[] = {{"taken", true, {334, 335}}, {"no city", false, {328, 455}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool copy : {false, true}) {
      region.State(copy).capitalX = static_cast<int16_t>(savedX + 2);
      region.State(copy).capitalY = savedY;
    }
    if (c.taken) SetHexOwner(world, moved, 2, false);
    Check(1);
    EXPECT_EQ(region.status, region_status::kActiveHuman);
    EXPECT_EQ(region.confirmed.capitalX, savedX);
    EXPECT_EQ(region.working.capitalX, savedX);
    EXPECT_EQ(News(1), c.news);
    if (c.taken) SetHexOwner(world, moved, 1, false);
  }
  // The saved capital lost as well: nothing to fall back on.
  SetHexOwner(world, CellOf(savedX, savedY), 2, false);
  for (const bool copy : {false, true}) region.State(copy).capitalX = static_cast<int16_t>(savedX + 2);
  Check(1);
  EXPECT_EQ(region.status, region_status::kEliminated);
}

TEST_F(Elimination, ARegionWithoutLandPeopleOrCapitalIsEliminatedAndNeverCheckedAgain) {
  const struct {
    const char* name;
    int territory;
    float people, unplaced;
    bool capital;
  } cases[] = {
      {"no hexes", 0, 1000.0f, 0.0f, true},
      {"no people", 16, 0.5f, 0.4f, true},
      {"no capital", 16, 1000.0f, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildEconomyWorld(world, 3);
    GiveCapitals(world);
    world.gameState.batchCounter = 3;
    CRegion& region = Region(3);
    region.StoreStatus(region_status::kActiveComputer);
    region.dayTerritory = c.territory;
    region.dayHexPopulation = c.people;
    region.unplacedPopulation = c.unplaced;
    region.savedCapitalX = region.savedCapitalY = 0;
    if (!c.capital)
      for (const bool copy : {false, true}) region.State(copy).capitalX = region.State(copy).capitalY = 0;
    Check(3);
    EXPECT_EQ(region.status, region_status::kEliminated);
    EXPECT_EQ(region.unplacedPopulation, 0.0f);
    EXPECT_EQ(region.hexCount, 0) << "its hexes went to the regions around it";
    SurviveTheDay(region);
    Check(3);
    EXPECT_EQ(region.status, region_status::kEliminated);
  }
}

// Every player is told after the first batch: the news for all, the local player's by its relation,
// and one chat line, sent by the host alone in a network game.
TEST_F(Elimination, EveryPlayerIsToldOnceAfterTheFirstBatch) {
  const struct {
    const char* name;
    uint32_t batch;
    bool multiplayer, host;
    bool atWar;
    std::vector<uint32_t> news;
    size_t chatLines;
  } cases[] = {
      {"single player", 3, false, false, false, {358, 997}, 1}, {"at war", 3, false, false, true, {358, 995}, 1},
      {"the first batch", 0, false, false, false, {}, 0},       {"network host", 3, true, true, false, {358, 997}, 1},
      {"network peer", 3, true, false, false, {358, 997}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRegion& region = Region(3);
    region.StoreStatus(region_status::kActiveComputer);
    world.gameState.batchCounter = c.batch;
    role.multiplayer = c.multiplayer;
    role.isHost = c.host;
    Region(1).confirmed.warSet.Assign(3, c.atWar);
    region.confirmed.warSet.Assign(1, c.atWar);
    region.dayTerritory = 0;
    shell.Clear();
    Check(3);
    EXPECT_EQ(region.status, region_status::kEliminated);
    EXPECT_EQ(News(1), c.news);
    EXPECT_EQ(shell.CallsOf("SendChatLine").size(), c.chatLines);
  }
}

// Single player: a local player at war with the eliminated region, who took its land, is offered it
// (game event 96); another conqueror has it released to it.
TEST_F(Elimination, TheLocalConquerorIsOfferedTheConqueredRegion) {
  CRegion& loser = Region(3);
  for (int number : {1, 2}) {
    Region(number).confirmed.warSet.Add(3);
    loser.confirmed.warSet.Add(number);
  }
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (world.map.Cell(cell)->owner == 3) world.map.Cell(cell)->secondRegion = 3;
  for (const uint32_t cell : {32u, 33u}) SetHexOwner(world, cell, 1, false);  // the local player took these
  loser.dayTerritory = 0;
  Check(3);
  EXPECT_EQ(world.conquestOffered.load(), 3);
  EXPECT_EQ(shell.CallsOf("PostGameEvent"), std::vector<std::string>{"PostGameEvent(96)"});
  EXPECT_NE(Region(1).conquestFlags & 1u, 0u);
}

// ---- Political status ------------------------------------------------------------------------------

TEST_F(Elimination, AStatusChangeThatChangesNothingLeavesTheRegionAsItIs) {
  CRegion& region = Region(2);
  region.govType = 3;
  region.electionDay = 5;
  region.opinion[1] = 0.4f;
  const std::vector<uint8_t> before(
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&region)),
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&region)) + sizeof(RegionRecord));
  region.ChangePoliticalStatus(world, 3, 0, true, false, false, false, false);
  const std::vector<uint8_t> after(
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&region)),
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&region)) + sizeof(RegionRecord));
  EXPECT_EQ(before, after);
  EXPECT_TRUE(News(1).empty());
}

// Leaving the bloc turns the alignment and the opinions both ways, cancels the treaties and signs
// the return and shared treaties held before again; the new government takes office with its news.
TEST_F(Elimination, LeavingTheBlocRemakesEveryRelation) {
  CRegion& region = Region(2);
  CRegion& other = Region(3);
  region.govType = 1;
  region.sphere = 0.5f;
  region.opinion[3] = 0.6f;
  other.opinion[2] = 0.2f;
  other.tension[2] = 0.0f;
  region.dependencySet.Add(3);
  for (const int slot : {84, 90}) {
    region.SetTreaty(world, true, slot, true, 3, true, true, true);
    ASSERT_TRUE(region.confirmed.treatySets[slot].Has(3)) << slot;
  }
  region.ChangePoliticalStatus(world, 4, 0, false, true, false, false, false);
  EXPECT_EQ(region.govType, 4);
  EXPECT_EQ(region.sphere, -0.5f);
  EXPECT_EQ(region.opinion[3], -0.6f);
  EXPECT_EQ(other.opinion[2], -0.2f);
  EXPECT_FLOAT_EQ(other.tension[2], 0.1f);
  EXPECT_FALSE(region.dependencySet.Has(3));
  for (const int slot : {84, 90}) EXPECT_TRUE(region.confirmed.treatySets[slot].Has(3)) << slot;
  EXPECT_NE(region.electionDay, 0u) << "the new government's term runs from today";
  const std::vector<uint32_t> news = News(1);
  EXPECT_NE(std::find(news.begin(), news.end(), 757u), news.end());
}

// A region out of play (eliminated, or none) resets its treaties before its status changes; that
// reset changes its status in turn, which once recursed without end.
TEST_F(Elimination, ARegionOutOfPlayChangesItsStatusOnce) {
  for (const int32_t status : {region_status::kEliminated, region_status::kNone}) {
    CRegion& region = Region(3);
    region.StoreStatus(status);
    region.govType = 2;
    region.ChangePoliticalStatus(world, 1, 0, true, true, true, true, true);
    EXPECT_EQ(region.govType, 1) << status;
  }
}

}  // namespace region_elimination_test
