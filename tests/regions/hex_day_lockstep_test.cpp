// The daily hex pass on two machines of one game: border drift, structures under work and upkeep,
// facilities, towns, links and theatre areas leave both machines' worlds alike day after day, though
// each machine plays another region and counts what its own player sees apart.
#include <gtest/gtest.h>

#include "hex_day_world.h"
#include "lockstep_harness.h"
#include "regions/daily_map_pass.h"
#include "units/capture_context.h"

namespace hex_day_lockstep_test {

constexpr int kManpowerType = 510;
constexpr int kFacilityType = 520;

void BuildDays(CWorld& world) {
  BuildHexDayWorld(world);
  world.gameState.batchCounter = 1;
  world.economy->hexResMults[4] = 2.0f;
  world.economy->wmRelRate = 0.5f;
  world.economy->rows[3].terrainFlags = 0x1;
  world.economy->rows[3].urbanProduction = 1.0f;
  world.terrainTypes[2].values12[0] = 1;
  for (int region = 2; region <= 3; ++region) {
    world.PlayerRegion(region)->confirmed.warSet.Add(1);
    world.PlayerRegion(1)->confirmed.warSet.Add(region);
  }
  // Region 2 shares region 1's map: what region 2's player sees differs from region 1's.
  world.PlayerRegion(2)->confirmed.sharingFlags = 0x20;
  world.PlayerRegion(2)->confirmed.sharingSet13.Add(1);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    HexCell& hex = *world.map.Cell(cell);
    hex.coverage = static_cast<uint8_t>((cell * 37) % 7 == 0 ? 0 : (cell * 13) % 60);
    hex.theatreArea = static_cast<uint8_t>(cell % 3);
    if (cell % 11 == 0) hex.terrain = 2;
    if (cell % 17 == 0) hex.SetCellFlagBits(hex_cell_flags::kCity);
    *world.map.ValueEntry(cell) = 200 + 8 * cell;
  }
  // A border row of region 2, developed, beside undeveloped hexes of region 1 with region 3 second.
  for (int column = 0; column < kHexDayWidth; ++column) {
    HexCell& hostile = *world.map.Cell(HexDayCell(column, 0));
    hostile.owner = 2;
    hostile.coverage = 5;
    HexCell& border = *world.map.Cell(HexDayCell(column, 1));
    border.coverage = 0;
    border.secondRegion = 3;
  }
  UnitType& manpower = world.unitTypes[kManpowerType];
  manpower.typeFlags = unit_type_flags::kStructure;
  manpower.typeFlags2 = unit_type_flags2::kManpowerType | unit_type_flags2::kCentreType;
  manpower.baseValue = 4.0f;
  manpower.weight = 0.3f;
  manpower.manpowerByte = 3;
  manpower.branchWord = 0x1;
  manpower.costWord = 2;
  UnitType& facility = world.unitTypes[kFacilityType];
  facility = world.unitTypes[kManpowerType];
  facility.hexKindByte = 1;
  facility.productMask = 0x8;
  facility.production = std::make_unique<UnitProductionRow>();
  (*facility.production)[3] = 1.0f;
  (*facility.production)[5] = 0.5f;
  world.PlayerRegion(1)->productRows[5].word[product_row::kStock] = 50.0f;
  AddHexDayStructure(world, 101, kManpowerType, HexDayCell(3, 4), kHexCentrePosition, 0.3f, 2.0f);
  CUnitList* factory = AddHexDayStructure(world, 102, kFacilityType, HexDayCell(5, 5), 0, 1.0f, 1.0f);
  factory->rec.flags |= 0x1000;
  AddHexDayStructure(world, 103, kPlainStructureType, HexDayCell(5, 5), kHexCentrePosition, 0.4f, 1.0f);
  CUnitList* reserve = AddHexDayStructure(world, 104, kManpowerType, HexDayCell(2, 6), kHexCentrePosition, 1.0f, 1.0f);
  reserve->rec.confirmedOrders.word[15] |= order_word15::kReserve;
  world.map.Cell(HexDayCell(5, 5))->terrain = 2;
  world.map.Cell(HexDayCell(7, 0))->terrain = 2;
  AddHexDayStructure(world, 105, kPlainStructureType, HexDayCell(7, 0), kHexCentrePosition, 1.0f, 1.0f);
  StartHexDayLink(world, HexDayCell(5, 5), 0, true);
  StartHexDayLink(world, HexDayCell(6, 6), 30, true);
}

TEST(HexDayLockstep, TwoMachinesSteppedThroughTheHexPassStayAlike) {
  LockstepPair pair(4, 1000);
  BuildDays(pair.host());
  BuildDays(pair.peer());
  ASSERT_EQ(pair.DigestDifference(), "");
  pair.tickWork = [](CWorld& world, uint32_t) {
    ++world.gameState.batchCounter;
    ++world.gameState.currentDay;
    DailyMapPass(world, DailyMapPassOptions{});
  };
  EXPECT_EQ(pair.RunTicksTo(1030), "");
  // The days did their work: the border drifted and the local views differ between the machines.
  EXPECT_NE(pair.host().map.Cell(HexDayCell(4, 1))->LoadOwner(), 1);
  EXPECT_NE(pair.host().localHexView.areaHexCount, pair.peer().localHexView.areaHexCount);
}

}  // namespace hex_day_lockstep_test
