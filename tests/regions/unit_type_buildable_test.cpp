// Whether a region may build a unit type: the type's own conditions, the region's technologies and
// their prerequisites, its level and availability, the successor rule (loops in the data end), and
// the caller's limits.
#include "regions/unit_type_buildable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "command_world.h"
#include "support/scoped_cheat_switch.h"
#include "world/region.h"
#include "world/unit_type.h"

namespace unit_type_buildable_test {

constexpr int kBasic = 1;
constexpr int kAdvanced = 2;  // needs kBasic
constexpr int kOptics = 3;
constexpr int kRifles = 10;      // needs kAdvanced and kOptics
constexpr int kMusketeers = 11;  // no technologies
constexpr int kRegion = 1;

// Region 1 knows the three technologies; both types are named, in use and open to it.
struct Rig {
  Rig() {
    BuildCommandWorld(world, 2);
    world.gameState.techCount = 8;
    world.gameState.unitTypeCount = 16;
    for (int id : {kBasic, kAdvanced, kOptics}) world.techs[id].category = 1;
    world.techs[kAdvanced].prerequisites[0] = kBasic;
    for (int id : {kRifles, kMusketeers}) {
      UnitType& type = world.unitTypes[id];
      type.name = id == kRifles ? "Rifles" : "Musketeers";
      type.strength = 10;
      type.availabilityMask = 0x3;
      type.regionSet.Add(kRegion);
      type.speedFigure = 40;
      type.category = 0;
    }
    world.unitTypes[kRifles].requiredTechs[0] = kAdvanced;
    world.unitTypes[kRifles].requiredTechs[1] = kOptics;
    Region().worldAvailMask = 0x2;
    for (int id : {kBasic, kAdvanced, kOptics}) world.techs[id].knownBy.Add(kRegion);
  }
  CRegion& Region() { return *world.PlayerRegion(kRegion); }

  CWorld world;
};

class Buildable : public testing::Test {
 protected:
  std::unique_ptr<Rig> rig = std::make_unique<Rig>();
  CWorld& world = rig->world;
};

TEST_F(Buildable, TheTypeTheRegionAndTheCallersLimitsEachRefuse) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> change;
    BuildableQuery query;
    bool buildable;
  };
  const Case cases[] = {
      {"everything held", [](Rig&) {}, {.region = kRegion}, true},
      {"second technology missing, first held",
       [](Rig& t) { t.world.techs[kOptics].knownBy.Remove(kRegion); },
       {.region = kRegion},
       false},
      {"a prerequisite of a held technology missing",
       [](Rig& t) { t.world.techs[kBasic].knownBy.Remove(kRegion); },
       {.region = kRegion},
       false},
      {"no name", [](Rig& t) { t.world.unitTypes[kRifles].name.clear(); }, {.region = kRegion}, false},
      {"build count 0", [](Rig& t) { t.world.unitTypes[kRifles].strength = 0; }, {.region = kRegion}, false},
      {"a structure type",
       [](Rig& t) { t.world.unitTypes[kRifles].typeFlags |= unit_type_flags::kStructure; },
       {.region = kRegion},
       false},
      {"no common availability bit", [](Rig& t) { t.Region().worldAvailMask = 0x4; }, {.region = kRegion}, false},
      {"asked without a region", [](Rig& t) { t.Region().worldAvailMask = 0x4; }, {.region = -1}, true},
      {"the debug switch ignores the region",
       [](Rig& t) { t.world.techs[kOptics].knownBy.Remove(kRegion); },
       {.region = kRegion, .ignoreRegionLimits = true},
       true},
      {"available but not wanted so", [](Rig&) {}, {.region = kRegion, .wantAvailable = false}, false},
      {"region level above the type's last level",
       [](Rig& t) {
         t.world.unitTypes[kRifles].maxLevelByte = 3;
         t.Region().techLevel = 3.6f;
       },
       {.region = kRegion},
       false},
      {"region level at the type's last level",
       [](Rig& t) {
         t.world.unitTypes[kRifles].maxLevelByte = 3;
         t.Region().techLevel = 3.4f;
       },
       {.region = kRegion},
       true},
      {"below the size limit", [](Rig&) {}, {.region = kRegion, .sizeLimit = 41.0f}, false},
      {"a one-element type's size counts a quarter",
       [](Rig& t) { t.world.unitTypes[kRifles].typeFlags |= unit_type_flags::kFixedScale; },
       {.region = kRegion, .sizeLimit = 11.0f},
       false},
      {"outside the category mask", [](Rig&) {}, {.region = kRegion, .categoryMask = 0x2}, false},
      {"inside the category mask", [](Rig&) {}, {.region = kRegion, .categoryMask = 0x1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = std::make_unique<Rig>();
    c.change(*fresh);
    EXPECT_EQ(IsBuildable(fresh->world, kRifles, c.query), c.buildable);
  }
}

// "cheat allunit" asks only the type's own conditions, as the debug switch does: a region without
// the technologies or the availability may build it, a structure type stays refused; in a network
// game the switch does nothing.
TEST_F(Buildable, TheAllUnitsSwitchIgnoresTheRegionInAGameAloneOnly) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> change;
    bool on, network, buildable;
  };
  const auto lacking = [](Rig& t) {
    t.world.techs[kOptics].knownBy.Remove(kRegion);
    t.Region().worldAvailMask = 0x4;
  };
  const Case cases[] = {
      {"switch off", lacking, false, false, false},
      {"switch on", lacking, true, false, true},
      {"switch on in a network game", lacking, true, true, false},
      {"switch on, a structure type",
       [](Rig& t) { t.world.unitTypes[kRifles].typeFlags |= unit_type_flags::kStructure; }, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = std::make_unique<Rig>();
    c.change(*fresh);
    fresh->world.net->multiplayer = c.network;
    const ScopedCheatSwitch cheat(GameOptions::kCheatAllUnits, c.on);
    EXPECT_EQ(IsBuildable(fresh->world, kRifles, {.region = kRegion}), c.buildable);
    fresh->world.net->multiplayer = false;
  }
}

// A type whose successor the region could build instead is refused; successors that lead back to
// the type (bad data) end the walk instead of recursing for ever.
TEST_F(Buildable, ASuccessorTheRegionCanBuildReplacesTheTypeAndLoopsEnd) {
  world.unitTypes[kMusketeers].successorType = kRifles;
  EXPECT_FALSE(IsBuildable(world, kMusketeers, {.region = kRegion}));
  world.techs[kOptics].knownBy.Remove(kRegion);
  EXPECT_TRUE(IsBuildable(world, kMusketeers, {.region = kRegion})) << "the successor is out of reach";

  world.unitTypes[kMusketeers].successorType = kMusketeers;
  EXPECT_TRUE(IsBuildable(world, kMusketeers, {.region = kRegion})) << "its own successor";

  world.techs[kOptics].knownBy.Add(kRegion);
  world.unitTypes[kMusketeers].successorType = kRifles;
  world.unitTypes[kRifles].successorType = kMusketeers;
  // Each is refused for the other, which the walk reaches once and judges without going round.
  EXPECT_FALSE(IsBuildable(world, kMusketeers, {.region = kRegion}));
  EXPECT_FALSE(IsBuildable(world, kRifles, {.region = kRegion}));
}

TEST_F(Buildable, TechnologyPrerequisitesAreFollowedDownAndLoopsEnd) {
  EXPECT_TRUE(HasTechPrerequisites(world, kRegion, kAdvanced));
  world.techs[kBasic].knownBy.Remove(kRegion);
  EXPECT_FALSE(HasTechPrerequisites(world, kRegion, kAdvanced));
  world.techs[kBasic].prerequisites[0] = kAdvanced;  // a loop in the data
  world.techs[kBasic].knownBy.Add(kRegion);
  EXPECT_TRUE(HasTechPrerequisites(world, kRegion, kAdvanced));
  EXPECT_TRUE(HasTechPrerequisites(world, kRegion, 4000)) << "outside the table";
}

}  // namespace unit_type_buildable_test
