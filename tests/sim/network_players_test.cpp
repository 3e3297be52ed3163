// Who plays which region when a game begins: in single player the local region (or the first with a
// status above it) is the one person's, in a session the regions of the seated slots are, and free
// slots close.
#include "sim/network_players.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/region.h"
#include "world/world.h"

namespace network_players_test {

using status = std::vector<int32_t>;  // the statuses of regions 1..n

// Regions 1..n of `world` with the given statuses (a status below 0: no record at that number), each
// still linked to a network slot from an earlier game.
void Regions(CWorld& world, const status& statuses) {
  for (size_t i = 0; i < statuses.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (statuses[i] < 0) continue;
    auto region = std::make_unique<CRegion>();
    region->regionNumber = static_cast<uint8_t>(number);
    region->status = statuses[i];
    region->netSlot = 9;
    world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = static_cast<int32_t>(statuses.size());
}

int32_t StatusOf(CWorld& world, int number) { return world.PlayerRegion(number)->status; }

void Seat(CWorld& world, int slot, uint8_t state, uint8_t region) {
  world.netSlots[static_cast<size_t>(slot)].state = state;
  world.netSlots[static_cast<size_t>(slot)].region = region;
}

TEST(NetworkPlayers, OnePlayerTakesTheLocalRegionOrTheFirstWithAStatusAboveIt) {
  struct Case {
    const char* what;
    status statuses;
    int localBefore;
    int localAfter;
    status after;
  };
  const Case cases[] = {
      {"the local region stays the player's; other people's pass to the computer", {2, 3, 2}, 3, 3, {3, 3, 2}},
      {"a local index of 0 counts as 1", {0, 3, 2}, 0, 2, {0, 2, 3}},
      {"a local region without a status gives way to the next one with a status", {3, 0, -1, 3}, 2, 4, {3, 0, -1, 2}},
      {"none with a status at or above it: the local index becomes 0", {3, 3, 0}, 3, 0, {3, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CWorld world;
    Regions(world, c.statuses);
    world.gameState.localSlot = c.localBefore;
    ResetNetPlayers(world, false);
    EXPECT_EQ(world.gameState.localSlot, c.localAfter);
    EXPECT_EQ(world.localRegion, world.PlayerRegion(c.localAfter));
    for (size_t i = 0; i < c.after.size(); ++i) {
      if (c.after[i] < 0) continue;
      EXPECT_EQ(StatusOf(world, static_cast<int>(i) + 1), c.after[i]) << "region " << i + 1;
      EXPECT_EQ(world.PlayerRegion(static_cast<int>(i) + 1)->netSlot, 0u);
    }
  }
}

TEST(NetworkPlayers, InASessionTheSeatedSlotsTakeTheirRegionsAndFreeSlotsClose) {
  NetworkRole session{true, true, 1, 1};
  CWorld world;
  world.net = &session;
  Regions(world, {2, 3, 3, 0});
  Seat(world, 1, net_slot_state::kInUse, 2);   // the host's player plays region 2
  Seat(world, 2, net_slot_state::kInUse, 4);   // region 4 has no status: the slot loses it
  Seat(world, 3, net_slot_state::kInUse, 0);   // seated, no region chosen
  Seat(world, 5, net_slot_state::kClosed, 3);  // a closed slot plays nothing

  ResetNetPlayers(world, true);

  EXPECT_EQ(StatusOf(world, 1), region_status::kActiveComputer) << "nobody plays it any more";
  EXPECT_EQ(StatusOf(world, 2), region_status::kActiveHuman);
  EXPECT_EQ(world.PlayerRegion(2)->netSlot, 1u);
  EXPECT_EQ(StatusOf(world, 3), region_status::kActiveComputer);
  EXPECT_EQ(world.PlayerRegion(3)->netSlot, 0u);
  EXPECT_EQ(world.netSlots[2].region, 0);
  EXPECT_EQ(world.PlayerRegion(4)->netSlot, 0u);
  EXPECT_EQ(world.netSlots[4].state, net_slot_state::kClosed) << "free at the start: closed";
  EXPECT_EQ(world.netSlots[3].state, net_slot_state::kInUse);

  // Without closeFree free slots stay free, and a person's region that nobody sits in keeps its
  // status.
  CWorld kept;
  kept.net = &session;
  Regions(kept, {2, 2});
  Seat(kept, 1, net_slot_state::kInUse, 1);
  ResetNetPlayers(kept, false);
  EXPECT_EQ(kept.netSlots[4].state, net_slot_state::kFree);
  EXPECT_EQ(StatusOf(kept, 2), region_status::kActiveHuman);
}

// A resumed game seats its players again: a region that was eliminated before the save stays out of
// the game (its player watches), whatever the slot that played it.
TEST(NetworkPlayers, AnEliminatedRegionStaysOutWhenItsPlayerIsSeatedAgain) {
  NetworkRole session{true, true, 1, 1};
  CWorld world;
  world.net = &session;
  Regions(world, {2, region_status::kEliminated, 3});
  Seat(world, 1, net_slot_state::kInUse, 1);
  Seat(world, 2, net_slot_state::kInUse, 2);
  Seat(world, 3, net_slot_state::kInUse, 3);

  ResetNetPlayers(world, true);

  EXPECT_EQ(StatusOf(world, 1), region_status::kActiveHuman);
  EXPECT_EQ(StatusOf(world, 2), region_status::kEliminated);
  EXPECT_EQ(world.PlayerRegion(2)->netSlot, 2u) << "its player still sits in it";
  EXPECT_EQ(StatusOf(world, 3), region_status::kActiveHuman) << "a computer's region still passes to its player";
}

}  // namespace network_players_test
