// Two regions' units ordered after each other on two machines: the host's region declares war by
// command, then each machine orders its own region's unit to pursue the other's, and both worlds
// run the units' turns tick by tick for three days with their digests compared after every tick.
#include <gtest/gtest.h>

#include "command_world.h"
#include "lockstep_harness.h"
#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"

namespace unit_fight_lockstep_test {

using namespace movement_world;
using movement_world::kTicksPerDay;  // not the clock's, which another file of a batch may bring in

constexpr uint32_t kStartTick = 100;
constexpr uint32_t kDays = 3;
constexpr uint32_t kPursueOrder = 2;
constexpr uint32_t kPursueTarget = 0x20000;
constexpr uint32_t kEnterAtWar = 0x80;  // sharing flag: units enter the ground of regions at war
constexpr uint32_t kHostUnit = 0x01800001, kPeerUnit = 0x02800001;
constexpr uint32_t kWarTick = kStartTick + 1;
constexpr uint32_t kOrderTick = kStartTick + 60;  // the war confirmed on both machines by then

// The plain move and a pursuit of the order's target unit.
class ScopedPursueOrder {
 public:
  ScopedPursueOrder() { SimTables().orders[kPursueOrder].orderWord = order_word11::kGoToDestination | kPursueTarget; }

 private:
  ScopedMoveOrder moves_;
};

// The movement world with its columns from 5 on held by region 2 (each region's units enter the
// other's ground at war), a weapon for the infantry (1.5
// hexes against ground units), and each region's infantry 7 columns apart on its own ground.
void BuildFightWorld(CWorld& world) {
  Build(world);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (cell % world.map.Width() >= 5) world.map.Cell(cell)->owner = 2;
  for (int region : {1, 2})
    for (bool copy : {false, true}) world.PlayerRegion(region)->State(copy).sharingFlags = kEnterAtWar;
  world.gameState.tickWindow = kTestTickWindow;
  StoreCurrentTick(world, kStartTick);
  UnitType& infantry = world.unitTypes[kInfantry];
  infantry.agedValues[0] = 150.0f;
  infantry.statWords[0] = 4;
  for (uint16_t& rating : infantry.defenceRatings) rating = 1;
  infantry.value80 = 0.1f;
  for (const auto& [id, region, hex] : {std::tuple{kHostUnit, 1, Hex(1, 3)}, std::tuple{kPeerUnit, 2, Hex(8, 3)}}) {
    CUnitList& unit = AddInfantry(world, id, region, hex);
    unit.rec.stocks[1] = 10.0f;
    SetOrderByteValue(unit.rec.confirmedOrders, kOrderByte3, 0x0F);
    SetOrderByteValue(unit.rec.workingOrders, kOrderByte3, 0x0F);
  }
  RebuildUnitSchedules(world);
}

TEST(UnitFightLockstep, UnitsOrderedAtEachOtherAcrossAWarDeclaredByCommandRunAlike) {
  const ScopedGameFloatMode floatMode;
  const ScopedPursueOrder orders;
  LockstepPair pair(BuildFightWorld, kTestTickWindow, 7);
  ProgramUnitTurns turns;
  const auto post = [&](CWorld& world, int region, uint32_t code, int32_t a1, int32_t a2, int32_t a3, uint32_t hex) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    command->rec.arg3 = a3;
    command->rec.arg0 = hex;
    command->rec.byte0 = 255;  // no stance
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  };
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = &world == &pair.host();
    const int region = host ? LockstepPair::kHostRegion : LockstepPair::kPeerRegion;
    if (tick == kOrderTick) {
      const uint32_t own = host ? kHostUnit : kPeerUnit;
      const uint32_t other = host ? kPeerUnit : kHostUnit;
      post(world, region, command_code::kIssueMoveOrder, static_cast<int32_t>(own), kPursueOrder,
           static_cast<int32_t>(other), host ? Hex(8, 3) : Hex(1, 3));
    }
    if (host && tick == kWarTick) post(world, region, command_code::kDeclareWar, LockstepPair::kPeerRegion, 0, 0, 0);
    RunUnitTick(world, static_cast<int32_t>(kTicksPerDay - tick % kTicksPerDay), turns);
  };
  ASSERT_EQ(pair.RunTicksTo(kStartTick + kDays * kTicksPerDay), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_TRUE(world->PlayerRegion(1)->confirmed.warSet.Has(2));
    // They went after each other and fought: one is gone (its handle answers none), has backed
    // away, or both have lost strength.
    const CUnitList* hunter = world->UnitByIdentity(kHostUnit);
    const CUnitList* prey = world->UnitByIdentity(kPeerUnit);
    if (hunter == nullptr || prey == nullptr) continue;
    EXPECT_LT(hunter->rec.strength + prey->rec.strength, 20.0f) << "losses";
    EXPECT_NE(hunter->Position(), Hex(1, 3)) << "it went after the other";
  }
}

}  // namespace unit_fight_lockstep_test
