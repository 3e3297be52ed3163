// Region status transactions on two machines in lockstep: a defeated region's hexes dealt out on a
// 6 x 6 map, the end-of-game count, the scheduled-action list; and the smaller status changes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "command_world.h"
#include "lockstep_harness.h"
#include "world/command_clock.h"
#include "world/unit_type.h"

namespace region_status_test {

constexpr int kDefeated = 2;
constexpr uint8_t kCoverage = 7;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * 6 + column); }

// Columns 0-1 are region 1's but for (1, 3), which is region 3's; columns 2-3 the defeated region's;
// 4-5 region 3's. Hex (2, 3) belongs to region 3 by origin. Every hex has coverage but (0, 0).
void BuildDefeatMap(CWorld& world) {
  world.AllocateMap(6, 6, 0);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      HexCell& hex = *world.map.Cell(Cell(column, row));
      hex.owner = static_cast<uint8_t>(column < 2 ? 1 : column < 4 ? kDefeated : 3);
      hex.secondRegion = hex.owner;
      hex.coverage = kCoverage;
    }
  }
  world.map.Cell(Cell(1, 3))->owner = 3;
  world.map.Cell(Cell(2, 3))->secondRegion = 3;
  world.map.Cell(Cell(0, 0))->coverage = 0;
  world.PlayerRegion(kDefeated)->status = region_status::kEliminated;
}

std::array<std::array<int, 6>, 6> Owners(CWorld& world) {
  std::array<std::array<int, 6>, 6> owners{};
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 6; ++column) owners[row][column] = world.map.Cell(Cell(column, row))->owner;
  return owners;
}

class DefeatLockstep : public ::testing::Test {
 protected:
  DefeatLockstep() : pair(3, 1000) {
    for (CWorld* world : {&pair.host(), &pair.peer()}) BuildDefeatMap(*world);
  }
  // Runs `work` on both machines at the next tick, comparing digests.
  void RunOnBoth(std::function<void(CWorld&)> work) {
    const uint32_t at = ++tick;
    pair.tickWork = [&, at](CWorld& world, uint32_t now) {
      if (now == at) work(world);
    };
    ASSERT_EQ(pair.RunTicksTo(tick), "");
  }
  LockstepPair pair;
  uint32_t tick = 1000;
};

TEST_F(DefeatLockstep, WithoutWarsTheNeighboursShareTheHexesTiesToTheFirstAndTheCoreOwnerFirst) {
  RunOnBoth([](CWorld& world) { world.PlayerRegion(kDefeated)->ReassignHexesOnDefeat(world); });
  // Column 2 borders region 1, column 3 region 3 (column 2's hexes handed over in the same pass do
  // not count yet). (2, 3) borders both once and goes to region 3, its core owner; (2, 4) borders
  // region 3 (north-west) before region 1 (south-west) and goes to the first.
  const std::array<std::array<int, 6>, 6> expected = {{
      {1, 1, 1, 3, 3, 3},
      {1, 1, 1, 3, 3, 3},
      {1, 1, 1, 3, 3, 3},
      {1, 3, 3, 3, 3, 3},
      {1, 1, 3, 3, 3, 3},
      {1, 1, 1, 3, 3, 3},
  }};
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(Owners(*world), expected);
    // The coverage bytes are the map's, untouched by the passes' settled marks.
    EXPECT_EQ(world->map.Cell(Cell(0, 0))->coverage, 0);
    EXPECT_EQ(world->map.Cell(Cell(2, 2))->coverage, kCoverage);
  }
}

TEST_F(DefeatLockstep, WarModeHandsEverythingToTheRegionAtWarPassAfterPass) {
  for (CWorld* world : {&pair.host(), &pair.peer()}) world->PlayerRegion(1)->confirmed.warSet.Add(kDefeated);
  RunOnBoth([](CWorld& world) { world.PlayerRegion(kDefeated)->ReassignHexesOnDefeat(world); });
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const auto owners = Owners(*world);
    for (int row = 0; row < 6; ++row) {
      EXPECT_EQ(owners[row][2], 1) << row;  // first pass
      EXPECT_EQ(owners[row][3], 1) << row;  // second pass
    }
  }
}

TEST_F(DefeatLockstep, AnActiveRegionKeepsItsHexes) {
  for (CWorld* world : {&pair.host(), &pair.peer()})
    world->PlayerRegion(kDefeated)->status = region_status::kActiveComputer;
  RunOnBoth([](CWorld& world) { world.PlayerRegion(kDefeated)->ReassignHexesOnDefeat(world); });
  EXPECT_EQ(Owners(pair.host())[0][2], kDefeated);
}

TEST(DefeatTerms, TheEndOfGameCountHonoursLimitInScenarioAlikeOnBothMachines) {
  LockstepPair pair(4, 1000);
  std::array<uint32_t, 2> results[2] = {};
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    world->sessionSettings.optionFlags |= session_options::kLimitInScenario;
    for (int region = 1; region <= 3; ++region) world->PlayerRegion(region)->regionFlags |= region_flags::kInScenario;
    for (int region = 1; region <= 4; ++region) world->PlayerRegion(region)->confirmed.warSet.Add(2);
    world->PlayerRegion(1)->confirmed.treatySets[7].Add(3);
  }
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const int machine = &world == &pair.host() ? 0 : 1;
    if (tick == 1001) {
      world.PlayerRegion(2)->status = region_status::kEliminated;
      results[machine][0] = world.PlayerRegion(2)->ApplyDefeatTerms(world, 2, 96);
    }
    if (tick == 1002) {
      world.PlayerRegion(3)->status = region_status::kEliminated;
      results[machine][1] = world.PlayerRegion(3)->ApplyDefeatTerms(world, 2, 96);
    }
  };
  ASSERT_EQ(pair.RunTicksTo(1001), "");
  // Regions 1 and 3 remain counted: the game goes on, but the peer's player (region 2) is out there.
  EXPECT_EQ(results[0][0], 0u);
  EXPECT_EQ(results[1][0], 1u);
  EXPECT_EQ(pair.host().localOutcome, 0u);
  EXPECT_EQ(pair.peer().localOutcome, 96u);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->gameState.outcome, 0u);
    for (int region : {1, 3, 4}) {
      EXPECT_FALSE(world->PlayerRegion(region)->confirmed.warSet.Has(2));
      EXPECT_FALSE(world->PlayerRegion(region)->working.warSet.Has(2));
    }
  }
  // Region 3 falls: region 4 is active but not in the scenario, so region 1 alone wins.
  ASSERT_EQ(pair.RunTicksTo(1002), "");
  for (int machine : {0, 1}) EXPECT_EQ(results[machine][1], 1u);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->gameState.outcome, 2u);
    RegionSet winners{};
    winners.Add(1);
    EXPECT_EQ(std::memcmp(&world->gameState.winners, &winners, sizeof winners), 0);
    EXPECT_FALSE(world->PlayerRegion(1)->confirmed.treatySets[7].Has(3));
  }
}

// ---- Smaller status changes -------------------------------------------------------------------------

class StatusChanges : public ::testing::Test {
 protected:
  StatusChanges() {
    BuildCommandWorld(world, 3);
    BuildDefeatMap(world);
    world.PlayerRegion(kDefeated)->status = region_status::kActiveComputer;
    for (int region = 1; region <= 3; ++region)
      world.PlayerRegion(region)->regionId = static_cast<uint16_t>(100 + region);
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  CWorld world;
};

TEST_F(StatusChanges, DependencyThenIndependenceReturnsOnlyTheRegionsOwnHexes) {
  Region(1).opinion[2] = 0.4f;
  Region(2).opinion[1] = 3.0f;
  Region(1).MakeDependent(world, 2);
  EXPECT_EQ(Region(2).parentRegion, 101);
  // The reset of its treaties turns its opinion of the new parent before the loyalty is taken from it.
  EXPECT_FLOAT_EQ(Region(2).parentLoyalty, 0.0f);
  EXPECT_EQ(Region(2).govType, 6);
  EXPECT_TRUE(Region(1).dependencySet.Has(2));
  EXPECT_TRUE(Region(2).confirmed.treatySets[1].Has(1));

  // The parent holds one of the dependent's hexes and one of region 3's.
  world.map.Cell(Cell(2, 0))->owner = 1;
  world.map.Cell(Cell(4, 0))->owner = 1;
  const float opinionOfParent = Region(2).opinion[1];
  Region(2).DeclareIndependence(world);
  EXPECT_EQ(world.map.Cell(Cell(2, 0))->owner, 2);
  EXPECT_EQ(world.map.Cell(Cell(4, 0))->owner, 1);
  EXPECT_FALSE(Region(1).dependencySet.Has(2));
  // Leaving the parent turns the opinion and keeps a tenth of it; independence adds 0.5.
  EXPECT_FLOAT_EQ(Region(2).opinion[1], -opinionOfParent * 0.1f + 0.5f);
  EXPECT_EQ(Region(2).tension[1], 0.0f);
  EXPECT_EQ(Region(1).tension[2], 0.0f);
  EXPECT_LT(Region(1).opinion[2], 0.4f);  // old x 0.1 + 0.3, the old value near 0.4
  EXPECT_EQ(Region(2).confirmed.stateFlags & 0xF00u, 0x800u);
}

TEST_F(StatusChanges, ReturningTerritoryRevivesAnEliminatedRegion) {
  world.map.Cell(Cell(2, 0))->owner = 3;
  world.map.Cell(Cell(3, 0))->owner = 1;
  Region(2).status = region_status::kEliminated;
  Region(3).sphere = 0.5f;
  Region(2).ReturnTerritory(world, 3);
  EXPECT_EQ(world.map.Cell(Cell(2, 0))->owner, 2);
  EXPECT_EQ(world.map.Cell(Cell(3, 0))->owner, 1);  // held by another region than the one named
  EXPECT_EQ(Region(2).status, region_status::kActiveComputer);
  EXPECT_FLOAT_EQ(Region(2).sphere, 0.4f);
  EXPECT_GE(Region(2).opinion[3], 0.9f);
  EXPECT_TRUE(Region(2).confirmed.treatySets[90].Has(3));
}

// A conquered region released to its conqueror comes back as its dependent with the land of its own
// the conqueror took; released to a region that holds none of it, it stays eliminated.
TEST_F(StatusChanges, AConqueredRegionReleasedToItsConquerorReturnsAsItsDependent) {
  for (int row = 0; row < 6; ++row) {
    world.map.Cell(Cell(2, row))->owner = 3;
    world.map.Cell(Cell(3, row))->owner = 1;
  }
  world.map.Cell(Cell(3, 5))->owner = 3;
  Region(2).status = region_status::kEliminated;

  Region(2).ReleaseRegion(world, 2);  // never to itself
  Region(2).ReleaseRegion(world, 3);
  EXPECT_EQ(Region(2).status, region_status::kActiveComputer);
  EXPECT_EQ(Region(2).parentRegion, Region(3).regionId);
  EXPECT_TRUE(Region(3).dependencySet.Has(2));
  int own = 0;
  for (int row = 0; row < 6; ++row)
    own += (world.map.Cell(Cell(2, row))->owner == 2) + (world.map.Cell(Cell(3, row))->owner == 2);
  EXPECT_EQ(own, 6) << "(2, 3) is region 3's by origin; column 3 stays with region 1 but for (3, 5)";
  EXPECT_EQ(world.map.Cell(Cell(2, 3))->owner, 3);
  EXPECT_EQ(world.map.Cell(Cell(3, 5))->owner, 2);

  CWorld other;
  BuildCommandWorld(other, 3);
  BuildDefeatMap(other);
  for (int row = 0; row < 6; ++row) other.map.Cell(Cell(2, row))->owner = other.map.Cell(Cell(3, row))->owner = 1;
  other.PlayerRegion(2)->ReleaseRegion(other, 3);
  EXPECT_EQ(other.PlayerRegion(2)->status, region_status::kEliminated);
  EXPECT_EQ(other.PlayerRegion(2)->parentRegion, 0);
}

TEST_F(StatusChanges, InactiveRegionsChangeNothing) {
  Region(3).status = region_status::kNone;
  Region(1).MakeDependent(world, 3);
  EXPECT_EQ(Region(3).parentRegion, 0);
  Region(3).DeclareIndependence(world);
  Region(1).ReleaseRegion(world, 3);
  EXPECT_FALSE(Region(1).dependencySet.Any());
  // A region without a parent has nothing to declare.
  Region(2).DeclareIndependence(world);
  EXPECT_EQ(Region(2).regionFlags & region_flags::kDependent, 0u);
}

TEST_F(StatusChanges, AFallenRegionsUnitsGoToTheLandTheyStandOnOrAreRemoved) {
  // A unit type, and region 3's ground base on its land, where the units it takes in go.
  constexpr uint16_t kUnitType = 1, kBaseType = 2;
  world.unitTypes.assign(3, UnitType{});
  world.unitTypes[kBaseType].typeFlags = unit_type_flags::kStructure;
  world.unitTypes[kBaseType].typeFlags2 = 0x10;
  world.unitTypes[kBaseType].byte13 = 4;
  const uint32_t baseHex = PackHexPosition(5, 2);
  auto base = std::make_unique<CUnitList>();
  base->rec.id = 0x03000001;
  base->rec.owner = 3;
  base->rec.typeNumber = kBaseType;
  base->type = &world.unitTypes[kBaseType];
  base->rec.flags = unit_flags::kStructure;
  base->rec.positionByte = kHexCentrePosition;
  base->rec.column = static_cast<int16_t>(HexColumn(baseHex));
  base->rec.row = static_cast<int16_t>(HexRow(baseHex));
  world.LinkUnitToItsHex(*world.AddUnit(std::move(base)));
  const auto addUnit = [&](uint32_t id, uint32_t position, uint32_t flags2) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = kUnitType;
    unit->type = &world.unitTypes[kUnitType];
    unit->rec.owner = kDefeated;
    unit->rec.column = static_cast<int16_t>(HexColumn(position));
    unit->rec.row = static_cast<int16_t>(HexRow(position));
    unit->rec.moveFlags = flags2;
    CUnitList* added = world.AddUnit(std::move(unit));
    world.schedules.List(0, kDefeated, 0)->Add(*added);
  };
  constexpr uint32_t kStays = 0x400;
  for (const bool unitsFall : {false, true}) {
    SCOPED_TRACE(unitsFall);
    world.sessionSettings.setupFlags = unitsFall ? session_setup::kRegionFallUnitDie : 0;
    addUnit(0x02000001, PackHexPosition(4, 1), 0);  // on region 3's land
    addUnit(0x02000002, 0, kStays);                 // nowhere to go, but stays
    addUnit(0x02000003, 0, 0);                      // nowhere to go
    Region(kDefeated).status = region_status::kEliminated;
    Region(kDefeated).UpdateSchedulesAfterChange(world, false);
    const CUnitList* onLand = world.FindUnitById(0x02000001);
    if (unitsFall) {
      EXPECT_EQ(onLand, nullptr);
    } else {
      ASSERT_NE(onLand, nullptr);
      EXPECT_EQ(onLand->rec.owner, 3);
      EXPECT_EQ(onLand->Position(), baseHex);
    }
    ASSERT_NE(world.FindUnitById(0x02000002), nullptr);
    EXPECT_EQ(world.FindUnitById(0x02000002)->rec.owner, kDefeated);
    EXPECT_EQ(world.FindUnitById(0x02000003), nullptr);
    for (uint32_t id : {0x02000001u, 0x02000002u})
      if (CUnitList* unit = world.FindUnitById(id)) world.RemoveUnit(unit);
  }
}

}  // namespace region_status_test
