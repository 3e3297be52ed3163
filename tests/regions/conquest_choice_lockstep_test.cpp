// Two machines of the sample game: a computer region loses all its land to the host's region and is
// eliminated at the day's end; the host then decides what becomes of it (game command 0x404), and
// both machines carry the choice out alike at its due tick, their digests equal after every tick:
// set free or made a dependent, it is back in play on the land of its own that the host took (handed
// back as a territory deal); joined, it comes back on that land to join the host's region with it,
// and is out of play again. A choice for a region in play changes nothing.
#include <gtest/gtest.h>

#include "regions/conquest_choice.h"
#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/scoped_float_mode.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_cell.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/world.h"

namespace conquest_choice_lockstep_test {

constexpr int kConquered = 3;
constexpr int kConqueror = LockstepPair::kHostRegion;
constexpr uint32_t kSeed = 43;

// The hexes `owner` holds whose land is the conquered region's.
int HeldOfItsLand(CWorld& world, int owner) {
  int held = 0;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    const HexCell& hex = *world.map.Cell(cell);
    held += hex.LoadOwner() == owner && hex.secondRegion == kConquered;
  }
  return held;
}

void PostChoice(CWorld& world, int conquered, int32_t choice) {
  auto command = CGameCommand::Init(world, command_code::kSettleConquest, kConqueror);
  command->rec.arg1 = conquered;
  command->rec.arg2 = choice;
  ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
}

class ConquestChoice : public testing::TestWithParam<int32_t> {};

TEST_P(ConquestChoice, BothMachinesCarryOutTheHostsChoiceAlike) {
  const ScopedGameFloatMode floatMode;
  LockstepClocks clocks(LockstepClocks::LoadSample, kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  ASSERT_TRUE(RegionIsActive(pair.host().PlayerRegion(kConquered), false));

  const uint32_t start = pair.host().gameState.currentTick;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (tick != start + 100) return;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (HexCell& hex = *world.map.Cell(cell); hex.LoadOwner() == kConquered) {
        // Taken from it: the hexes keep it as their former owner.
        hex.StoreSecondRegion(static_cast<uint8_t>(kConquered));
        SetHexOwner(world, cell, kConqueror, false);
      }
  };
  ASSERT_EQ(clocks.Run(kTicksPerDay, 240), "");
  for (CWorld* world : {&pair.host(), &pair.peer()})
    ASSERT_EQ(world->PlayerRegion(kConquered)->status, region_status::kEliminated);
  const int taken = HeldOfItsLand(pair.host(), kConqueror);
  ASSERT_GT(taken, 0);
  const int playingOn = pair.host().PlayerRegion(2)->status;

  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (tick != start + kTicksPerDay + 60 || !clocks.IsHost(world)) return;
    PostChoice(world, 2, GetParam());  // region 2 plays on: nothing to decide for it
    PostChoice(world, kConquered, GetParam());
  };
  ASSERT_EQ(clocks.Run(240, 60), "");
  EXPECT_EQ(pair.DigestDifference(), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const CRegion& region = *world->PlayerRegion(kConquered);
    const CRegion& conqueror = *world->PlayerRegion(kConqueror);
    EXPECT_EQ(world->PlayerRegion(2)->status, playingOn);
    switch (GetParam()) {
      case conquest_choice::kJoin:
        EXPECT_EQ(region.status, region_status::kEliminated);
        EXPECT_EQ(region.confirmed.annexationTarget, kConqueror) << "it joined the host's region";
        EXPECT_EQ(HeldOfItsLand(*world, kConqueror), taken) << "its land the host's again, with it";
        EXPECT_EQ(region.treasury, 0.0f) << "its money went with it";
        break;
      case conquest_choice::kSetFree:
        EXPECT_EQ(region.status, region_status::kActiveComputer);
        EXPECT_EQ(region.parentRegion, 0);
        EXPECT_EQ(HeldOfItsLand(*world, kConquered), taken);
        EXPECT_EQ(HeldOfItsLand(*world, kConqueror), 0);
        break;
      default:
        EXPECT_EQ(region.status, region_status::kActiveComputer);
        EXPECT_EQ(region.parentRegion, conqueror.regionId);
        EXPECT_EQ(HeldOfItsLand(*world, kConquered), taken);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, ConquestChoice,
                         testing::Values(conquest_choice::kSetFree, conquest_choice::kJoin,
                                         conquest_choice::kMakeDependent),
                         [](const auto& info) {
                           return info.param == conquest_choice::kSetFree ? std::string("SetFree")
                                  : info.param == conquest_choice::kJoin  ? std::string("Join")
                                                                          : std::string("MakeDependent");
                         });

}  // namespace conquest_choice_lockstep_test
