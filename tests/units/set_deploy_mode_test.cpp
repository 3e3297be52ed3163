// The interface's deployment request: single player goes through command 274 as a network game does,
// the pending unit stays off the map until the command's due tick, and the requests this machine can
// already tell are refused post nothing.
#include "units/set_deploy_mode.h"

#include <gtest/gtest.h>

#include "regions/command_drain.h"
#include "regions/command_world.h"
#include "support/movement_world.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/world_digest.h"

namespace set_deploy_mode_test {

using namespace movement_world;

// These tests drive a request to bring a reserve unit onto the map, from the interface call to the
// tick at which the command is carried out. The fixture builds a small world at tick 100 in which
// deploying a strength 10 unit costs 100 and region 1 holds 1000. A test places a unit in reserve,
// calls SetDeployMode, and checks its answer against the command queue. Where the outcome matters,
// RunToDueTick moves the clock past the command window and drains the queue, and only then are the
// map, the orders and the treasury expected to change.
class SetDeployModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.gameState.tickWindow = kTestTickWindow;
    StoreCurrentTick(world, 100);
    world.unitTypes[kInfantry].costWord = 10;  // 100 for a unit of strength 10
    world.PlayerRegion(1)->treasury = 1000.0f;
  }

  CUnitList& AddReserveUnit(uint32_t id, int region, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, id, region, hex);
    // AddInfantry puts the unit on the map, so it is taken off again; otherwise the later OnHex
    // checks could not tell a deployed unit from a waiting one.
    world.RemoveUnitFromHex(*world.map.CellIndexOf(hex), unit);
    // The reserve bit goes into both copies of the orders, so the confirmed and working states
    // agree before the request.
    SetOrderBits(unit.rec.confirmedOrders, order_word::kDeployment, order_word15::kReserve);
    SetOrderBits(unit.rec.workingOrders, order_word::kDeployment, order_word15::kReserve);
    FileUnit(world, unit);
    return unit;
  }

  size_t Queued() {
    size_t count = 0;
    world.commandQueue.ForEach([&](const CGameCommand&) {
      ++count;
      return true;
    });
    return count;
  }

  void RunToDueTick() {
    // The extra tick puts the clock past the whole window, so a command posted at the current tick
    // is due when the queue is drained.
    StoreCurrentTick(world, LoadCurrentTick(world) + kTestTickWindow + 1);
    DrainCommandQueue(world);
  }

  CWorld world;
};

TEST_F(SetDeployModeTest, SinglePlayerDeploysThroughTheCommandAtItsDueTick) {
  CUnitList& unit = AddReserveUnit(10, 1, Hex(3, 3));
  // Taken after the unit is set up, so a difference later could only come from the request itself.
  const uint64_t before = WorldDigestHash(world, DigestScope::kAcrossMachines);

  ASSERT_TRUE(SetDeployMode(world, unit));

  EXPECT_EQ(Queued(), 1u);
  EXPECT_TRUE(unit.deploymentPending) << "the interface shows the request at once";
  // The pending mark is already set here, so an equal digest also shows that this mark is not part
  // of what machines compare.
  EXPECT_EQ(WorldDigestHash(world, DigestScope::kAcrossMachines), before)
      << "nothing shared changes before the due tick";
  EXPECT_FALSE(OnHex(world, unit, Hex(3, 3)));

  RunToDueTick();

  EXPECT_TRUE(OnHex(world, unit, Hex(3, 3)));
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve, 0u);
  EXPECT_FALSE(unit.deploymentPending);
  EXPECT_FLOAT_EQ(world.PlayerRegion(1)->treasury, 900.0f);
  EXPECT_EQ(unit.rec.outstandingChanges, 0);
}

TEST_F(SetDeployModeTest, RequestsThisMachineCanRefuseAlreadyPostNothing) {
  struct Case {
    const char* name;
    float treasury;
    int stack;
    int branch;
    bool asked;
  };
  // Both limits are tested at their edges: the cost is 100, so 101 passes and exactly 100 does
  // not; nine units already on the hex leave room for a tenth, ten do not.
  const Case cases[] = {
      {"money above the cost", 101.0f, 0, 0, true},
      {"money only equal to the cost", 100.0f, 0, 0, false},
      {"a stack of 9 of the category", 1000.0f, 9, 0, true},
      {"a stack of 10 of the category", 1000.0f, 10, 0, false},
      {"a stack of 10 does not stop an aircraft", 1000.0f, 10, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the world, since the previous one left its units and treasury behind.
    SetUp();
    // Ids from 100 up keep the stack clear of unit 10, the one being deployed.
    for (int i = 0; i < c.stack; ++i) AddInfantry(world, 100 + static_cast<uint32_t>(i), 1, Hex(3, 3));
    CUnitList& unit = AddReserveUnit(10, 1, Hex(3, 3));
    unit.rec.branch = static_cast<uint8_t>(c.branch);
    world.PlayerRegion(1)->treasury = c.treasury;
    EXPECT_EQ(SetDeployMode(world, unit), c.asked);
    EXPECT_EQ(Queued(), c.asked ? 1u : 0u);
    world.commandQueue.Clear();
  }
}

TEST_F(SetDeployModeTest, ASecondRequestWaitsForTheFirstAndTheMoneyReservedCounts) {
  // Each accepted request reserves 100: the first sees 250, the second 150, and the third only 50,
  // which does not cover its cost.
  world.PlayerRegion(1)->treasury = 250.0f;
  CUnitList& first = AddReserveUnit(10, 1, Hex(3, 3));
  CUnitList& second = AddReserveUnit(11, 1, Hex(3, 3));
  CUnitList& third = AddReserveUnit(12, 1, Hex(3, 3));

  EXPECT_TRUE(SetDeployMode(world, first));
  EXPECT_FALSE(SetDeployMode(world, first)) << "already pending";
  EXPECT_TRUE(SetDeployMode(world, second));
  EXPECT_FALSE(SetDeployMode(world, third)) << "250 less the 200 reserved is not above 100";
  EXPECT_EQ(Queued(), 2u);
}

TEST_F(SetDeployModeTest, ARegionCannotDeployAnotherRegionsUnit) {
  CUnitList& unit = AddReserveUnit(10, 1, Hex(3, 3));
  // Built by hand for region 2, the command bypasses SetDeployMode and its checks, so the refusal
  // has to come when the command is carried out.
  auto command = CGameCommand::Init(world, command_code::kDeployFromReserve, 2);
  command->rec.arg1 = static_cast<int32_t>(unit.rec.id);
  ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  RunToDueTick();
  EXPECT_NE(unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve, 0u);
  EXPECT_FLOAT_EQ(world.PlayerRegion(1)->treasury, 1000.0f);
  EXPECT_FALSE(unit.deploymentPending);
}

}  // namespace set_deploy_mode_test
