// Units changing hands on two machines: a reserve unit handed over by a deal that the host's region
// accepts by command, and a unit on the map captured at a tick of the simulation on both machines;
// the units take their turns throughout and the digests are compared after every tick.
#include <gtest/gtest.h>

#include <string>

#include "command_world.h"
#include "lockstep_harness.h"
#include "regions/dip_offer.h"
#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "support/scoped_float_mode.h"
#include "units/unit_change_owner.h"
#include "units/unit_combat_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit_order_bits.h"

namespace unit_change_owner_lockstep_test {

using namespace movement_world;
using movement_world::kTicksPerDay;  // not the clock's, which another file of a batch may bring in

constexpr uint32_t kStartTick = 100;
constexpr uint32_t kToday = 2460000;
constexpr uint16_t kGroundBase = 3;
constexpr uint32_t kCapturedUnit = 0x01800001, kDealtUnit = 0x01800002, kCaptorsBase = 0x02800001;
constexpr uint32_t kDealTick = kStartTick + 1;
constexpr uint32_t kCaptureTick = kStartTick + 90;
constexpr uint32_t kLastTick = kStartTick + kTicksPerDay;

// The movement world with its columns from 5 on held by region 2, region 2's ground base there, a
// unit of region 1 on the map and one in its reserve.
void BuildHandOverWorld(CWorld& world) {
  Build(world);
  world.gameState.currentDay = kToday;
  world.gameState.tickWindow = kTestTickWindow;
  StoreCurrentTick(world, kStartTick);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (cell % world.map.Width() >= 5) world.map.Cell(cell)->owner = 2;
  UnitType& base = world.unitTypes[kGroundBase];
  base.typeFlags = unit_type_flags::kStructure;
  base.typeFlags2 = 0x10;  // a base, serving ground units
  base.byte13 = 4;
  CUnitList& captorsBase = AddInfantry(world, kCaptorsBase, 2, Hex(8, 6));
  captorsBase.rec.typeNumber = kGroundBase;
  captorsBase.type = &base;
  captorsBase.rec.flags |= unit_flags::kStructure;
  captorsBase.rec.positionByte = kHexCentrePosition;
  AddFightingInfantry(world, kCapturedUnit, 1, Hex(2, 3), 10.0f);
  CUnitList& dealt = AddInfantry(world, kDealtUnit, 1, Hex(1, 1));
  world.RemoveUnitFromHex(*world.map.CellIndexOf(Hex(1, 1)), dealt);
  for (UnitOrders* orders : {&dealt.rec.confirmedOrders, &dealt.rec.workingOrders})
    orders->word[order_word::kDeployment] = order_word15::kReserve;
  world.PlayerRegion(1)->mapReserveCount = 1;
  RebuildUnitSchedules(world);
}

TEST(UnitChangeOwnerLockstep, AUnitDealtByCommandAndOneCapturedChangeHandsAlikeOnBothMachines) {
  const ScopedGameFloatMode floatMode;
  const ScopedMoveOrder orders;
  LockstepPair pair(BuildHandOverWorld, kTestTickWindow, 11);
  ProgramUnitTurns turns;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (&world == &pair.host() && tick == kDealTick) {
      // Region 2 asks for region 1's reserve unit; region 1 accepts.
      CDipOffer offer;
      offer.toRegion = LockstepPair::kHostRegion;
      offer.fromRegion = LockstepPair::kPeerRegion;
      offer.terms[2] = kToday + 1;
      offer.requested.unitIds = {kDealtUnit};
      offer.requested.unitValues = {0};
      const std::string& text = offer.FormatText(world);
      auto command = CGameCommand::Init(world, command_code::kExecuteDeal, LockstepPair::kHostRegion);
      command->rec.arg1 = LockstepPair::kPeerRegion;
      command->SetPayload({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
      ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
    }
    if (tick == kCaptureTick)
      if (CUnitList* unit = world.FindUnitById(kCapturedUnit)) ChangeOwner(world, *unit, 2, false);
    RunUnitTick(world, static_cast<int32_t>(kTicksPerDay - tick % kTicksPerDay), turns);
  };
  ASSERT_EQ(pair.RunTicksTo(kLastTick), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const CUnitList* dealt = world->FindUnitById(kDealtUnit);
    ASSERT_NE(dealt, nullptr);
    EXPECT_EQ(dealt->rec.owner, 2);
    EXPECT_TRUE(InReserve(dealt->rec));
    EXPECT_EQ(world->PlayerRegion(2)->mapReserveCount, 1);
    CUnitList* captured = world->FindUnitById(kCapturedUnit);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->rec.owner, 2);
    EXPECT_FLOAT_EQ(QualityA(captured->rec), 0.6f) << "captured from a region neither allied nor at war";
    EXPECT_EQ(captured->Position(), Hex(8, 6));
  }
}

}  // namespace unit_change_owner_lockstep_test
