// Who sees a unit under fog of war: the regions whose intelligence (helped on their own ground)
// reaches its stealth threshold, the sensors of other regions' units around it, and nothing of it
// resting on the local player's view.
#include "units/unit_visibility.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/hex_entry.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace unit_visibility_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint16_t kSensor = 7;  // a spotting row: reach 4 hexes (range 200, 100 per hex), power 100

class UnitVisibility : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.sessionSettings.optionFlags = session_options::kFogOfWar | session_options::kNoRangeMult;
    world.spotting[kSensor] = SpottingRow{200.0f, 100};
    for (int slot : {1, 2}) world.PlayerRegion(slot)->confirmed.milSpendIntelligence = 0.0f;
  }
  // A unit of region 1 on `hex` whose type has stealth size `size` (its threshold round(1.1 size)
  // with quality A at 1 and B at 0), seen by nobody yet.
  CUnitList& Hidden(uint32_t id, uint32_t hex, uint8_t size) {
    world.unitTypes[kInfantry].byte166 = size;
    CUnitList& unit = AddInfantry(world, id, 1, hex);
    unit.rec.spotted.Clear();
    return unit;
  }
  // A unit of region 2 on `hex` with the sensor.
  CUnitList& Watcher(uint32_t id, uint32_t hex) {
    world.unitTypes[kAirBase].prerequisiteTypes[0] = kSensor;
    world.unitTypes[kAirBase].typeFlags = 0;
    CUnitList& unit = AddInfantry(world, id, 2, hex);
    unit.rec.typeNumber = kAirBase;
    unit.type = &world.unitTypes[kAirBase];
    return unit;
  }
  void TakeOff(CUnitList& unit) { world.RemoveUnitFromHex(*world.map.CellIndexOf(unit.Position()), unit); }
  void SetIntelligence(int slot, float level) { world.PlayerRegion(slot)->confirmed.milSpendIntelligence = level; }
  CWorld world;
};

// Region 2's intelligence spending gives it round(20 x level) (nothing below 0.1); on its own ground
// the hex's level adds 30 at level 0. A unit under way on a mission is four times easier to see. The
// owner always sees its unit; with fog off nothing changes.
TEST_F(UnitVisibility, ARegionSeesAUnitWhenItsDetectionReachesTheUnitsThreshold) {
  struct Case {
    const char* name;
    bool fog;
    uint8_t size;
    float intelligence;
    bool onViewersGround;
    uint32_t kinds;
    bool seen;
  };
  const Case cases[] = {
      {"20 reaches 11", true, 10, 1.0f, false, 0, true},
      {"20 falls short of 33", true, 30, 1.0f, false, 0, false},
      {"40 reaches 33", true, 30, 2.0f, false, 0, true},
      {"below 0.1 detects nothing", true, 1, 0.09f, false, 0, false},
      {"own ground: 20 + 30 reaches 33", true, 30, 1.0f, true, 0, true},
      {"on a mission: 33 / 4 = 8", true, 30, 0.5f, false, 0x8000, true},
      {"fog off: no one is added", false, 10, 1.0f, false, 0, false},
  };
  uint32_t id = 0x01800001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.fog) world.sessionSettings.optionFlags &= ~session_options::kFogOfWar;
    SetIntelligence(2, c.intelligence);
    const uint32_t hex = Hex(3, 3);
    world.map.Cell(*world.map.CellIndexOf(hex))->owner = c.onViewersGround ? 2 : 1;
    CUnitList& unit = Hidden(id++, hex, c.size);
    unit.rec.confirmedOrders.word[w::kKinds] = c.kinds;
    EXPECT_EQ(UpdateVisibility(world, unit), c.fog);
    EXPECT_EQ(unit.rec.spotted.Has(2), c.seen);
    EXPECT_EQ(unit.rec.spotted.Has(1), c.fog) << "the owner sees its own unit";
    EXPECT_FALSE(unit.rec.spotted.Has(0)) << "slot 0 is no active region";
    world.sessionSettings.optionFlags |= session_options::kFogOfWar;
    world.map.Cell(*world.map.CellIndexOf(hex))->owner = 1;
  }
}

// A region whose detection no longer reaches the unit loses sight of it (a new unit starts seen by
// every region).
TEST_F(UnitVisibility, ARegionLosesSightOfAUnitItsDetectionNoLongerReaches) {
  SetIntelligence(2, 1.0f);
  CUnitList& unit = Hidden(0x01800001, Hex(3, 3), 10);
  for (uint32_t& word : unit.rec.spotted.words) word = ~0u;
  UpdateVisibility(world, unit);
  EXPECT_TRUE(unit.rec.spotted.Has(2)) << "20 reaches 11: still seen";
  world.unitTypes[kInfantry].byte166 = 30;
  EXPECT_TRUE(UpdateVisibility(world, unit));
  EXPECT_FALSE(unit.rec.spotted.Has(2));
  EXPECT_TRUE(unit.rec.spotted.Has(1));
}

// A region that is no longer active loses sight of the unit; its schedule entry's copy follows.
TEST_F(UnitVisibility, AnInactiveRegionLosesSightAndTheScheduleCopyFollows) {
  CUnitList& unit = Hidden(0x01800001, Hex(3, 3), 0);
  unit.rec.spotted.Add(2);
  UnitScheduleEntry entry{&unit, unit.rec.spotted, unit.Position(), nullptr};
  unit.scheduleEntry = &entry;
  world.PlayerRegion(2)->status = region_status::kNone;
  EXPECT_TRUE(UpdateVisibility(world, unit));
  EXPECT_FALSE(unit.rec.spotted.Has(2));
  EXPECT_TRUE(entry.spotted.Has(1));
  EXPECT_FALSE(entry.spotted.Has(2));
  unit.scheduleEntry = nullptr;
}

// A unit off the map (position 0) has no hex owner: the record that stands for unowned ground (slot
// 0, a region of the game) must not be taken for the owner of a missing cell.
TEST_F(UnitVisibility, AUnitOffTheMapIsRatedWithoutACell) {
  ASSERT_TRUE(RegionIsActive(world.PlayerRegion(0), false));
  CUnitList& unit = Hidden(0x01800001, Hex(3, 3), 0);
  unit.rec.column = unit.rec.row = 0;
  UpdateVisibility(world, unit);
  EXPECT_TRUE(unit.rec.spotted.Has(2)) << "threshold 0: every region in play sees it";
}

// Without intelligence, region 2 sees the unit only through a sensor whose value at the distance
// reaches the threshold: 100 x (4 - d) / 4 against round(1.1 x 40) = 44: d = 2 gives 50, d = 3
// gives 25. Both ways round: the unit entering near the sensor, and the sensor's own look around.
TEST_F(UnitVisibility, SensorsOfOtherRegionsSpotAUnitWithinTheirReach) {
  struct Case {
    int distance;
    bool seen;
  };
  uint32_t id = 0x01800001;
  for (const Case& c : {Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.distance);
    CUnitList& watcher = Watcher(id++, Hex(2, 1 + c.distance));
    CUnitList& entering = Hidden(id++, Hex(1, 1), 40);
    LeaveHex(world, entering);
    ASSERT_TRUE(EnterHex(world, entering, Hex(2, 1), 0));
    EXPECT_EQ(entering.rec.spotted.Has(2), c.seen) << "seen on entering the hex";

    CUnitList& resting = Hidden(id++, Hex(2, 1), 40);
    LookAround(world, watcher);
    EXPECT_EQ(resting.rec.spotted.Has(2), c.seen) << "spotted by the sensor's look around";
    for (CUnitList* unit : {&watcher, &entering, &resting}) TakeOff(*unit);
  }
}

// Who sees whom is part of the shared game: the local player's region and its sight grid make no
// difference to any unit's spotted set.
TEST_F(UnitVisibility, SpottedSetsDoNotDependOnTheLocalPlayer) {
  SetIntelligence(1, 1.0f);
  SetIntelligence(2, 1.0f);
  RegionSet seen[2];
  for (int local : {1, 2}) {
    world.localRegion = world.PlayerRegion(local);
    world.gameState.localSlot = local;
    world.fogOfWarHexes.assign(local == 1 ? world.map.CellCount() : 0, 0);
    CUnitList& watcher = Watcher(0x01800001 + local * 16, Hex(5, 5));
    CUnitList& unit = Hidden(0x01800002 + local * 16, Hex(5, 3), 25);
    LookAround(world, unit);
    LookAround(world, watcher);
    seen[local - 1] = unit.rec.spotted;
    for (CUnitList* taken : {&watcher, &unit}) TakeOff(*taken);
  }
  for (size_t word = 0; word < std::size(seen[0].words); ++word) EXPECT_EQ(seen[0].words[word], seen[1].words[word]);
  EXPECT_TRUE(seen[0].Has(2));
}

}  // namespace unit_visibility_test
