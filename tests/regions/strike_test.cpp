// The strike on the opposing bloc leader: which enemy structures it aims at (by the confirmed war
// set, best score first) and which units of the strategic force it launches by the strike setting.
#include <gtest/gtest.h>

#include <vector>

#include "command_world.h"
#include "regions/strike_launch.h"
#include "world/unit.h"

namespace strike_test {

constexpr uint32_t kWidth = 8;

class Strike : public ::testing::Test {
 protected:
  Strike() : types(3) {
    BuildCommandWorld(world, 3);
    types[1].typeFlags2 = 0x20;                             // weight -1
    types[2].typeFlags2 = 0x10;                             // weight -50
    types[2].hexKindByte = 2;
    types[0].supplyCapacity = 0.5f;
  }

  // A structure of `region` at the centre of `cell`, entered in the region's target list.
  CUnitList* Structure(uint32_t id, int region, uint32_t cell, const UnitType& type) {
    CUnitList* unit = AddCommandUnit(world, id, region, cell, 4);
    unit->type = &type;
    unit->rec.column = static_cast<int16_t>(cell % kWidth);
    unit->rec.row = static_cast<int16_t>(cell / kWidth);
    unit->rec.positionByte = 6;
    world.schedules.List(0, region, 5)->Add(*unit);
    return unit;
  }

  CUnitList* ForceUnit(uint32_t id, uint8_t category) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = 1;
    unit->rec.owner = 1;
    unit->rec.category = category;
    unit->rec.strength = 10.0f;
    unit->rec.column = static_cast<int16_t>(id & 7);
    unit->rec.row = 1;
    unit->type = &types[0];
    return world.AddUnit(std::move(unit));
  }

  CWorld world;
  std::vector<UnitType> types;
};

TEST_F(Strike, TargetsAreTheConfirmedEnemiesCentresBestFirst) {
  CRegion& one = *world.PlayerRegion(1);
  one.confirmed.warSet.Add(2);
  one.working.warSet.Add(3);  // only this machine's working copy: not a target
  CUnitList* minor = Structure(0x02800001, 2, 9, types[1]);
  CUnitList* major = Structure(0x02800002, 2, 18, types[2]);
  Structure(0x03800001, 3, 27, types[2]);
  CUnitList* side = Structure(0x02800003, 2, 36, types[2]);
  side->rec.positionByte = 2;  // not at the centre
  const std::vector<StrikeTarget> targets = ChooseStrikeTargets(world, one);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].unit, major);
  EXPECT_EQ(targets[1].unit, minor);
  EXPECT_FLOAT_EQ(targets[0].score, -50.0f);
  // An ally is never a target, even at war.
  one.confirmed.alliedSet.Add(2);
  EXPECT_TRUE(ChooseStrikeTargets(world, one).empty());
}

TEST_F(Strike, TheSettingChoosesHowManyOfEveryFourUnitsLaunch) {
  CUnitList* force = ForceUnit(0x01800001, 0);
  std::vector<CUnitList*> stacked;
  for (uint32_t i = 0; i < 6; ++i) stacked.push_back(ForceUnit(0x01800010 + i, static_cast<uint8_t>(i % 3)));
  // The force's stack: each unit links to the next.
  force->rec.stackNext = stacked[0]->rec.storedIdentity;
  for (size_t i = 0; i + 1 < stacked.size(); ++i) stacked[i]->rec.stackNext = stacked[i + 1]->rec.storedIdentity;
  world.PlayerRegion(1)->confirmed.strikeSetting = 1;  // two of every four
  LaunchStrike(world, *world.PlayerRegion(1), *force);
  for (size_t i = 0; i < stacked.size(); ++i) {
    const bool launched = i % 4 <= 1;
    SCOPED_TRACE(i);
    EXPECT_EQ(stacked[i]->rec.stocks[0], launched ? 4 * 10.0f * 0.5f : 0.0f);
    EXPECT_EQ(stacked[i]->rec.confirmedOrders.word[6], launched ? stacked[i]->Position() : 0u);
  }
  // The launched units left the force's stack; the others stay in order.
  EXPECT_EQ(force->rec.stackNext, stacked[2]->rec.storedIdentity);
  EXPECT_EQ(stacked[2]->rec.stackNext, stacked[3]->rec.storedIdentity);
  EXPECT_EQ(stacked[3]->rec.stackNext, 0u);
}

}  // namespace strike_test
