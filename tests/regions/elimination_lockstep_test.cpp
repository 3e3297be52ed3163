// Two machines of the sample game: on the second day a computer region loses its land, the last hex
// at a tick of its own. At the day's end both machines eliminate it alike (status 5, its hexes with
// the region that took them, its units handed on or gone), their digests equal after every tick, and
// the chat line that tells the players goes out once, from the host.
#include <gtest/gtest.h>

#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_float_mode.h"
#include "world/hex_cell.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace elimination_lockstep_test {

constexpr int kLoser = 3;
constexpr int kTaker = 1;
constexpr uint32_t kSeed = 41;

// Every hex of the loser but one (or the last) passes to the taker.
void TakeHexes(CWorld& world, bool last) {
  const uint32_t count = world.map.CellCount();
  uint32_t kept = count;
  for (uint32_t cell = 0; cell < count; ++cell)
    if (world.map.Cell(cell)->LoadOwner() == kLoser) kept = cell;
  for (uint32_t cell = 0; cell < count; ++cell)
    if (world.map.Cell(cell)->LoadOwner() == kLoser && (last || cell != kept)) SetHexOwner(world, cell, kTaker, false);
}

int UnitsOf(CWorld& world, int owner) {
  int units = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == owner && (unit.rec.flags & unit_flags::kDead) == 0) ++units;
    return true;
  });
  return units;
}

TEST(EliminationLockstep, ARegionThatLosesItsLastHexIsEliminatedAlikeOnBothMachines) {
  const ScopedGameFloatMode floatMode;
  LockstepClocks clocks(LockstepClocks::LoadSample, kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  ASSERT_TRUE(RegionIsActive(pair.host().PlayerRegion(kLoser), false));
  ASSERT_GT(UnitsOf(pair.host(), kLoser), 0);

  const uint32_t start = pair.host().gameState.currentTick;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (tick == start + kTicksPerDay + 100) TakeHexes(world, false);
    if (tick == start + kTicksPerDay + 700) TakeHexes(world, true);
  };
  ASSERT_EQ(clocks.Run(kTicksPerDay, 120), "");
  EXPECT_TRUE(RegionIsActive(pair.host().PlayerRegion(kLoser), false)) << "the first day leaves it in play";
  ASSERT_EQ(clocks.Run(kTicksPerDay, 60), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const CRegion& loser = *world->PlayerRegion(kLoser);
    EXPECT_EQ(loser.status, region_status::kEliminated);
    EXPECT_EQ(loser.hexCount, 0);
    EXPECT_EQ(UnitsOf(*world, kLoser), 0) << "its units are handed on or gone";
    EXPECT_FALSE(world->PlayerRegion(kTaker)->confirmed.warSet.Has(kLoser));
  }
  EXPECT_EQ(pair.DigestDifference(), "");

  // Played on: it is checked no more, and the machines stay equal.
  ASSERT_EQ(clocks.Run(kTicksPerDay, 720), "");
  EXPECT_EQ(pair.host().PlayerRegion(kLoser)->status, region_status::kEliminated);

  const auto chat = [](CWorld& world) {
    return static_cast<RecordingGameShellPort&>(world.Port()).CallsOf("SendChatLine");
  };
  ASSERT_EQ(chat(pair.host()).size(), 1u) << "the host tells every player once";
  EXPECT_NE(chat(pair.host())[0].find(std::to_string(kLoser) + " "), std::string::npos) << chat(pair.host())[0];
  EXPECT_TRUE(chat(pair.peer()).empty());
}

}  // namespace elimination_lockstep_test
