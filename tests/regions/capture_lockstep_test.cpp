// Captures and quiet owner changes on two machines of one game: run by the simulation's own work on
// each machine, mixed with structure placements, they leave both machines' hexes, units and regions
// alike after every tick.
#include <gtest/gtest.h>

#include <bit>

#include "command_world.h"
#include "lockstep_harness.h"
#include "units/hex_capture.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_owner.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"

namespace capture_lockstep_test {

constexpr int kCentre = 21003;
constexpr int kGarrison = 50;
constexpr int kSoldiers = 60;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * 7 + column); }

// Columns 0-2 are region 1's, 3 region 3's, 4-6 region 2's; regions 1 and 2 are at war; every
// hex holds people.
void BuildMap(CWorld& world) {
  world.AllocateMap(7, 7, 0);
  for (uint32_t cell = 0; cell < 49; ++cell) {
    HexCell& hex = *world.map.Cell(cell);
    const uint32_t column = cell % 7;
    hex.terrain = 1;
    hex.coverage = 3;
    hex.owner = column < 3 ? 1 : column == 3 ? 3 : 2;
    *world.map.ValueEntry(cell) = 100 + 4 * cell;
  }
  UnitType& centre = world.unitTypes[kCentre];
  centre.typeFlags = unit_type_flags::kStructure;
  centre.typeFlags2 = unit_type_flags2::kCentreType;
  centre.placementByte = 0x2;
  centre.baseValue = 3.0f;
  centre.terrainRequirement = 1;
  for (int region = 1; region <= 3; ++region) {
    CRegion& r = *world.PlayerRegion(region);
    r.refPopulation = r.refPopulationCopy = 5000;
    r.popMinReserve = 300;
    r.treasury = 1000;
    r.confirmed.sharingFlags = 0x80;
  }
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  world.PlayerRegion(2)->confirmed.warSet.Add(1);
  world.PlayerRegion(1)->confirmed.capitalX = 1;
  world.PlayerRegion(1)->confirmed.capitalY = 3;

  // A garrison on (2, 3) and units of region 1 bound for it, waiting on the map and in the reserve:
  // the capture reviews them.
  world.unitTypes[kGarrison].typeFlags = unit_type_flags::kStructure;
  world.unitTypes[kGarrison].typeFlags2 = unit_type_flags2::kManpowerType;
  world.unitTypes[kSoldiers].costWord = 100;
  CUnitList* garrison = AddCommandUnit(world, 0x7F000001, 1, Cell(2, 3), 0);
  garrison->rec.typeNumber = kGarrison;
  garrison->type = &world.unitTypes[kGarrison];
  garrison->rec.strength = garrison->rec.fullStrength = 1.0f;
  for (uint32_t k = 0; k < 2; ++k) {
    CUnitList* unit = AddCommandUnit(world, 0x7F000002 + k, 1, Cell(2, 3), 0);
    unit->rec.flags = 0x100000;  // waiting for its hex
    unit->rec.typeNumber = kSoldiers;
    unit->type = &world.unitTypes[kSoldiers];
    unit->rec.strength = 1.0f;
    unit->rec.column = 2;
    unit->rec.row = 3;
    unit->rec.confirmedOrders.word[15] = k;  // one active, one in reserve
    world.schedules.List(k == 0 ? 0 : 1, 1, 0)->Add(*unit);
  }
}

TEST(CaptureLockstep, CapturesAndOwnerChangesKeepBothMachinesAlike) {
  LockstepPair pair(3, 1000);
  BuildMap(pair.host());
  BuildMap(pair.peer());
  // The simulation's work of given ticks, the same on both machines: region 2's forces take hexes
  // of region 1 (its capital among them), the day's end redraws a border.
  pair.tickWork = [](CWorld& world, uint32_t tick) {
    switch (tick) {
      case 1010: CaptureHex(world, Cell(3, 3), 2, true, relation_mask::kAtWar, 0, false, false); break;
      case 1012: CaptureHex(world, Cell(2, 3), 2, true, relation_mask::kAtWar, 0, false, false); break;
      case 1014: CaptureHex(world, Cell(1, 3), 2, false, relation_mask::kAtWar, 0, false, false); break;
      case 1016: SetHexOwner(world, Cell(0, 0), 3, true); break;
      default: break;
    }
  };
  const auto post = [&](CWorld& world, int region, uint32_t cell) {
    auto command = CGameCommand::Init(world, command_code::kPlaceUnit, region);
    command->rec.arg0 = CellPosition(world.map, cell);
    command->rec.arg1 = kCentre;
    command->rec.arg2 = std::bit_cast<int32_t>(1.0f);
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  };
  post(pair.host(), 1, Cell(1, 3));  // the capital's centre, taken with the capital
  post(pair.host(), 1, Cell(2, 3));
  post(pair.peer(), 2, Cell(5, 3));
  ASSERT_EQ(pair.RunTicksTo(1020), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->map.Cell(Cell(1, 3))->LoadOwner(), 2);
    EXPECT_EQ(world->map.Cell(Cell(0, 0))->LoadOwner(), 3);
    world->ForEachUnitOnHex(Cell(1, 3), [](CUnitList& unit) {
      EXPECT_EQ(unit.rec.owner, 2);
      return true;
    });
    EXPECT_LT(world->PlayerRegion(1)->treasury, 1000.0f);
    EXPECT_EQ(world->FindUnitById(0x7F000002)->rec.flags & 0x100000, 0u);
    EXPECT_EQ(world->FindUnitById(0x7F000003), nullptr) << "the reserve unit of the taken garrison is absorbed";
    EXPECT_LT(world->PlayerRegion(1)->dayTerritory, 0);
  }
  for (uint32_t cell = 0; cell < 49; ++cell)
    EXPECT_EQ(pair.host().map.Cell(cell)->LoadOwner(), pair.peer().map.Cell(cell)->LoadOwner()) << cell;
}

// A claim hands the units bound for a hex to a region, on both machines alike: the reserve unit is
// absorbed (its stocks go to the region and it leaves the game) and the unit waiting on the map is
// woken.
TEST(CaptureLockstep, AClaimHandsTheUnitsBoundForTheHexToTheRegion) {
  LockstepPair pair(3, 1000);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    BuildMap(*world);
    world->FindUnitById(0x7F000003)->rec.stocks[0] = 5.0f;
  }
  pair.tickWork = [](CWorld& world, uint32_t tick) {
    if (tick == 1010) ClaimHexForRegion(world, Cell(2, 3), 3, -1);
    if (tick == 1011) ClaimHexForRegion(world, 49, 3, -1);  // off the map: nothing
  };
  const float stockBefore = pair.host().PlayerRegion(3)->productRows[0].word[product_row::kStock];
  ASSERT_EQ(pair.RunTicksTo(1012), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_FLOAT_EQ(world->PlayerRegion(3)->productRows[0].word[product_row::kStock], stockBefore + 5.0f);
    EXPECT_EQ(world->FindUnitById(0x7F000003), nullptr);
    EXPECT_EQ(world->FindUnitById(0x7F000002)->rec.flags & 0x100000, 0u);
  }
}

// A base taken at war from a region whose units are bound for it: the finished unit in its reserve
// and those under construction are absorbed by the taker on both machines alike (their stocks go
// to it and they leave the game, their former region's reserve and construction lists with them);
// they once stayed at the lost base for good, never deployed nor finished. The unit on the map that
// waited for the base is woken and stays its region's.
TEST(CaptureLockstep, ATakenBaseHandsItsReserveAndItsUnitsUnderConstructionToTheTaker) {
  constexpr uint32_t kUnderConstruction[] = {0x7F000010, 0x7F000011};
  constexpr uint32_t kUnderConstructionBits = order_word15::kReserve | order_word15::kUnderRepair;
  LockstepPair pair(3, 1000);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    BuildMap(*world);
    world->FindUnitById(0x7F000003)->rec.stocks[0] = 5.0f;
    for (const uint32_t id : kUnderConstruction) {
      CUnitList* unit = AddCommandUnit(*world, id, 1, Cell(2, 3), 0);
      unit->rec.typeNumber = kSoldiers;
      unit->type = &world->unitTypes[kSoldiers];
      unit->rec.strength = 1.0f;
      unit->rec.column = 2;
      unit->rec.row = 3;
      unit->rec.stocks[0] = 2.0f;
      unit->rec.confirmedOrders.word[order_word::kDeployment] = kUnderConstructionBits;
      world->schedules.List(kPendingTable, 1, 0)->Add(*unit);
    }
  }
  pair.tickWork = [](CWorld& world, uint32_t tick) {
    if (tick == 1010) CaptureHex(world, Cell(2, 3), 2, false, relation_mask::kAtWar, 0, false, false);
  };
  const float stockBefore = pair.host().PlayerRegion(2)->productRows[0].word[product_row::kStock];
  ASSERT_EQ(pair.RunTicksTo(1012), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->map.Cell(Cell(2, 3))->LoadOwner(), 2);
    EXPECT_FLOAT_EQ(world->PlayerRegion(2)->productRows[0].word[product_row::kStock], stockBefore + 9.0f);
    EXPECT_EQ(world->FindUnitById(0x7F000003), nullptr);
    for (const uint32_t id : kUnderConstruction) EXPECT_EQ(world->FindUnitById(id), nullptr) << std::hex << id;
    for (const int table : {kUndeployedTable, kPendingTable}) {
      UnitScheduleList& list = *world->schedules.List(table, 1, 0);
      for (uint32_t index = 1; index < list.Count(); ++index) EXPECT_EQ(list.Entry(index)->unit, nullptr) << table;
    }
    const CUnitList* waiting = world->FindUnitById(0x7F000002);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->rec.owner, 1);
    EXPECT_EQ(waiting->rec.flags & 0x100000, 0u);
  }
}

}  // namespace capture_lockstep_test
